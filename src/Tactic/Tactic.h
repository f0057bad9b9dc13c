// Team reasoning of one cycle: orderings, ball followers, path prediction, blocking points,
// formation positions and role assignment. The roles read the public members directly.
#ifndef QORV_TACTIC_TACTIC_H
#define QORV_TACTIC_TACTIC_H

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <salt/vector.h>

#include "WorldModel/Types.h"

class ActionSwitchMechanism;
class Skills;
class WorldModel;

class Tactic
{
    // Tests build tactics of several players side by side.
    friend struct TacticPeer;

public:
    // Positions 1 to 11 of a role order; position 0 is not used.
    typedef std::array<Object, 12> RoleOrder;

    // How many of the four defensive role holders stand goal-side of the ball.
    enum DefenderFormationType
    {
        FOUR_DEFEND = 0,
        THREE_DEFEND,
        TWO_DEFEND,
        ONE_DEFEND,
        NO_DEFEND
    };

    static Tactic* instance();
    static void deleteT();
    ~Tactic() = default;

    // Role queries.
    RoleType getRoleType(Object Obj) const;
    Object getObject(RoleType RT) const;

    // Orderings, refreshed every cycle by the think step (all seven, in its order).
    void sortOrderings();
    void sortOurAllByDistToBall(std::vector<Object>& list);
    void sortOurAllByDistToMe(std::vector<Object>& list);
    void sortOppAllByDistToBall(std::vector<Object>& list);
    void sortOppAllByDistToMe(std::vector<Object>& list);
    void sortOurAllByEquivalentDistToBall(RoleOrder& sort);
    void sortOurAllByEquivalentDistToBall(std::vector<Object>& list);
    void usingByDynamicRoleAssignment1(RoleOrder& sort);
    void usingByDynamicRoleAssignment2(RoleOrder& sort);
    // Ranks 1 to 9 of an order reordered by x, most advanced first.
    void orderFieldPlayersByX(RoleOrder& sort) const;
    void sortOurForwardByEquivalentDistBall(std::vector<Object>& list);
    void sortOurDefensiveByEquivalentDistToBall(std::vector<Object>& list);

    // Closest-player tests.
    bool isMeMostCloseToBall();
    bool isMeMostCloseToBallForDefender();
    bool isMeMostCloseToBallInAll();
    bool isInDribbleBallArea(double x, double y, double z, Object o) const;

    // Ball followers and team ball state.
    double calculateRealDist(Object agent, salt::Vector3f Pos) const;
    Object getAttackBallFollower(std::vector<Object> vecObj);
    Object getDefendBallFollower(std::vector<Object> vecObj);
    void setOurCtrlBall();
    void setIsStragyFallDown();
    bool getIsStragyFallDown(Object obj) const;
    // The taker of the own team's last kick-off, kick-in, corner, free kick or goal kick, until
    // another player reaches the ball: the server punishes a second touch by the taker alone.
    void setKickTaker();
    bool isKickTakerHeld(Object obj) const;
    // Whether the own player takes the running own kick-in, given whether the roles choose it this
    // cycle: once chosen it keeps the kick-in until another field player is clearly nearer the
    // ball, so that a taker does not stop half way when the orderings swap or it falls.
    bool keepKickInTaker(bool chosen);
    // The holder of a follower role that the followers keep while it stays near the ball: the one
    // the vote has named for some cycles in a row. Tickets are heard a few cycles after they are
    // made, so a holder that changes every cycle or two would feed its own change back.
    Object settledHolder(RoleType followerRole) const;
    // Counts the cycles the vote has named each follower role's holder; the vote calls it once it
    // has written the role maps.
    void noteFollowerHolders();
    void setIsBallSlow();
    // Teammates other than this player within 0.35 m of the ball; the argument is not used.
    int getBallNearNum(int mynum) const;

    // Ball and opponent path prediction; each answers once per cycle.
    salt::Vector3f getPredictPos();
    salt::Vector3f getOppPredictPos();
    salt::Vector3f getDivePointWaitPos(const salt::Vector3f* lastThreeballPos) const;
    bool getCanCatchBall() const;
    std::vector<salt::Vector3f> getDivePoint() const;
    void linearRegression(double& aa, double& bb);
    salt::Vector3f getBall();

    // Blocking points.
    salt::Vector3f stemBall1();
    salt::Vector3f stemBall2() const;
    salt::Vector3f stemBall3() const;
    salt::Vector3f stemBall4() const;
    salt::Vector3f stemBall5() const;
    salt::Vector3f stemBall6() const;
    salt::Vector3f stemBall7() const;
    salt::Vector3f stemBall8() const;
    salt::Vector3f stemBall9() const;
    salt::Vector3f stemBall(double length) const;
    salt::Vector3f stemOpp(RoleType roletype);
    Object getStemOpp(RoleType roletype);
    void sortOppAllByDistToSb(std::vector<Object>& vo, Object Sb);
    Object getOurSecondToBall() const;
    Object getOurFieldPlayerNearestToBall() const;
    int getNumInZone() const;
    bool getIsFallInZone() const;

    // Formation positions.
    std::vector<salt::Vector3f> getDefensiveWaitPos();
    void setStrategyPos();
    void setForwardStrategyPos();
    void setDefenderStrategyPos();
    salt::Vector3f getStrategyPos(Object obj) const;

    // Role assignment.
    void SortRoleToPos(bool isFollowBall, bool AttackFlag);
    void selectBestTicket();

    std::map<RoleType, salt::Vector3f> mapStrategyPos;
    IdTable<Object, RoleType, OBJECT_MAX + 1> mapObjToRoleType;
    IdTable<RoleType, Object, RT_ATTACKER_FORWARD + 1> mapRoleTypeToObj;
    std::vector<RoleType> sortRole;
    Object Goliar_1 = TEAMMATE_1;
    Object Goliar_2 = TEAMMATE_2;
    bool isOurCtrlBall = false;
    std::map<Object, int> mapIsStragyFallDown;
    bool AttackFlag = true;
    bool isBallSlow = true;
    std::vector<Object> oppAllDistToSb;
    int qLength = 100;
    // Ball prediction: the fitted line y = a x + b, its correlation and the sample rings.
    double a = 0;
    double b = 0;
    double r = 0;
    double alphaES = 0.8;
    std::vector<double> xReal;
    std::vector<double> yReal;
    std::vector<double> xES;
    std::vector<double> yES;
    salt::Vector3f strategyPos;
    salt::Vector3f newStrategyPos;
    bool canCatchBall = false;
    std::vector<salt::Vector3f> DivePoint;
    std::vector<Object> oppAllDistToMe;
    std::vector<Object> ourAllDistToMe;
    std::vector<Object> ourAllDistToBall;
    std::vector<Object> oppAllDistToBall;
    std::vector<Object> ourAllEquivalentDistToBall;
    std::vector<Object> ourDefensiveEquivalentDistToBall;
    std::vector<Object> ourForwardEquivalentDistToBall;
    WorldModel* WM;
    ActionSwitchMechanism* ACS;
    Skills* SKS;
    std::vector<salt::Vector3f> lastBallPos;
    std::vector<salt::Vector3f> nowBallPos;

    // The opponent prediction's own line, rings and meeting point.
    struct PredictSet
    {
        std::vector<double> xReal;
        std::vector<double> yReal;
        std::vector<double> xES;
        std::vector<double> yES;
        double a = 0;
        double b = 0;
        double r = 0;
        salt::Vector3f strategyPos;
        salt::Vector3f newStrategyPos;
        bool canCatchBall = false;
    };
    PredictSet oppPredict;

    // Memory of one prediction across cycles.
    struct PredictMemory
    {
        bool started = false;
        int conn = -1;          // calls since the last restart, minus one
        int cou = 0;            // cycle of the last restart
        int localCounter = -1;  // the line is fitted above qLength
        salt::Vector3f preBallPos;  // last kept sample
        bool fitted = false;
        double oldA = 0;  // the line in force
        double oldB = 0;
        salt::Vector3f oldBallPos;  // mean point of the line in force
        bool answered = false;  // answered in lastCycle already
        int lastCycle = 0;
        salt::Vector3f lastResult;
    };
    PredictMemory mBallPredict;
    PredictMemory mOppPredict;

    struct CtrlBallMemory
    {
        int ctrlCount = 0;
    };
    CtrlBallMemory mCtrlBall;

    struct KickTakerMemory
    {
        PlayMode lastMode = PM_Unknown;
        Object taker = OBJECT_MAX;
        double since = 0;
        // where the ball lay when the hold began
        salt::Vector3f ballAt;
    };
    KickTakerMemory mKickTaker;
    // set while the own player takes the running own kick-in
    bool mKickInTaking = false;
    // how far a teammate's distance to the ball counts, as the orderings count it
    double ourDistToBall(Object obj) const;

    struct FollowerHolderMemory
    {
        Object holder = OBJECT_MAX;  // named by the vote in the last cycles
        int cycles = 0;              // cycles in a row it was named
        Object settled = OBJECT_MAX;
        bool known = false;          // a holder has settled since the start
    };
    FollowerHolderMemory mAttackHolder;
    FollowerHolderMemory mDefendHolder;

    struct BallSlowMemory
    {
        bool started = false;
        std::vector<double> ballPos{0};  // displacement of the last cycle
        salt::Vector3f lastBallPos;
    };
    BallSlowMemory mBallSlow;

    struct RegressionMemory
    {
        bool started = false;
        salt::Vector3f preBallPos;
    };
    RegressionMemory mRegression;

    struct DefensiveWaitMemory
    {
        bool started = false;
        salt::Vector3f ballPos;  // last ball seen with high confidence, z 0
        DefenderFormationType DefendeFormation = FOUR_DEFEND;
        int changeCount = 0;
    };
    DefensiveWaitMemory mDefensiveWait;

    struct StemBall1Memory
    {
        bool isNearThanOpp = false;
        bool isNearThanBall = false;
        bool isOnLine = false;
        bool isCan = false;
    };
    StemBall1Memory mStemBall1;

    struct StemOppMemory
    {
        bool isNearThanOpp = false;
        bool isOnLine = false;
        bool isCan = false;
        bool isFind = false;  // getStemOpp found an opponent once
    };
    StemOppMemory mStemOpp;

    // Blocking moves: a plain step toward a point, and which of two defenders walks first.
    std::string defenderMoveToPoint(salt::Vector3f target);
    std::string newAvoid(bool isStemOpp, salt::Vector3f myPos, salt::Vector3f targetPos, Object obj);
    // Arrival latches of the teammate, one per waiting case.
    struct NewAvoidMemory
    {
        bool ballBall = false;
        bool oppOpp = false;
        bool oppBall = false;
    };
    NewAvoidMemory mNewAvoid;

    // The goalkeeper's clearing step in front of its goal.
    std::string DribblebBallInDangerousArea();

    // ---- Forward routines: movement and avoidance, goal aim, break-through, dribble decisions ----

    std::string avoidObstacle(salt::Vector3f myPos, salt::Vector3f targetPos, Object obj);
    std::string movingWithoutBall();
    std::string keepDirToTarget(salt::Vector3f targetPos);
    std::string defenderMoveToLine(salt::Vector3f target);
    std::string forwardMoveToPoint(salt::Vector3f strategyPos);
    std::string forwardMoveToBall();

    salt::Vector3f updateGatePos();
    bool getKickGoalPos(salt::Vector3f& kickGoalPos);
    bool hasObstacle(salt::Vector3f start, salt::Vector3f end);

    std::string breakWithBall(salt::Vector3f targetPos, bool isBreakGoliar);
    std::vector<salt::Vector3f> calculateValue(std::vector<Object> barOpp, std::map<Object, double> defendRange,
                                               Object Front, salt::Vector3f relPos, salt::Vector3f targetPos,
                                               int level);
    salt::Vector3f changeVector(salt::Vector3f x, salt::Vector3f globalPos);

    std::string forwardDrrible(salt::Vector3f strategyPos, bool drribleGoal);
    std::string straightDrrible(salt::Vector3f ballPos);
    std::string forwardDrribleProtect(salt::Vector3f strategyPos, bool drribleGoal);
    double getNewSpeed(double LastSpeed, double expSpeed, double delta);

    // One cycle of the stand-alone shooter: dribble towards the goal, then walk behind the ball and
    // shoot with the line-up kick.
    std::string dribbleThenShoot();
    // The penalty programs' play: break through toward the goal, or dribble, then shoot.
    std::string penaltyStep(bool breakThrough);

    // Memory of the forward routines, one record per routine; assign {} to start afresh.
    struct AvoidObstacleMemory
    {
        bool started = false;
        bool one_right_flag = false;
        bool one_left_flag = false;
        int oldCycle = 0;
    };
    struct MovingWithoutBallMemory
    {
        bool started = false;
        salt::Vector3f oldStrategyPos;
        salt::Vector3f ourPersonClosedToMePos;
        bool avoidFreePlayerFlag = false;
    };
    struct DefenderMoveToLineMemory
    {
        bool isNeedTurn = false;
    };
    struct GatePosMemory
    {
        bool started = false;
        salt::Vector3f SPos{15.3f, 0, 0};
        salt::Vector3f myPos{0, 0, 0};
        salt::Vector3f bPos{0, 0, 0};
        bool noAngle = false;
        int updateCount = 0;
        int CurrentCycle = 0;
        int mis = 0;
    };
    struct KickGoalPosMemory
    {
        bool started = false;
        Object myObject = OBJECT_MAX;
        salt::Vector3f myPos;
        salt::Vector3f ballPos;
    };
    struct BreakWithBallMemory
    {
        salt::Vector3f stragyPos{15.2f, 0, 0};
        int count = 0;
        double turnAngle = 0;
    };
    struct DrribleFlagsMemory
    {
        bool started = false;
        bool haveAngleToDrrible = true;
        bool smallBallAngle = true;
        bool smallBackBallAngle = false;
        bool bigBallAngle = true;
        bool left0right1 = true;
        bool smallGoalAngle = true;
        bool needBack = false;
        double dangerDis = 0;
        int dangerCount = 0;
        bool isThereOpp = true;
        bool useVersion5 = false;
        bool needNewDrriblePos = false;
        // the ball beside or behind the feet with the target off the heading: circle the ball
        // instead of stepping into it, until the target lies ahead
        bool goRound = false;
        // forwardDrribleProtect's walk ramps
        double Speed = 0;
        double HoldZ = 0;
        double YawZ = 0;
    };

    struct DribbleShotMemory
    {
        int walkCount = 0;      // cycles of the walk behind the ball
        bool shooting = false;  // the line-up kick has taken over
        bool pastLine = false;  // the ball has passed the line where the dribble ends
        int shotCount = 0;      // cycles of the line-up kick
        bool finishing = false; // the shot is over or took too long: the ball is dribbled in
    };

    AvoidObstacleMemory mAvoidObstacle;
    MovingWithoutBallMemory mMovingWithoutBall;
    DefenderMoveToLineMemory mDefenderMoveToLine;
    GatePosMemory mGatePos;
    KickGoalPosMemory mKickGoalPos;
    BreakWithBallMemory mBreakWithBall;
    DrribleFlagsMemory mForwardDrrible;
    DrribleFlagsMemory mForwardDrribleProtect;
    DribbleShotMemory mDribbleShot;

    // ---- Role agreement: tickets, goalkeeper vote and their merge (TacticRoles.cpp) ----

    // Cost table: cost -> (player index, role index) in ascending cost; equal costs keep their
    // insertion order, as in a multimap.
    class TCostTable
    {
    public:
        typedef std::pair<double, std::pair<int, int>> Entry;
        void reserve(std::size_t n) { mEntries.reserve(n); }
        void emplace(double cost, const std::pair<int, int>& cell)
        {
            auto at = std::upper_bound(mEntries.begin(), mEntries.end(), cost,
                                       [](double c, const Entry& e) { return c < e.first; });
            mEntries.insert(at, Entry(cost, cell));
        }
        std::size_t size() const { return mEntries.size(); }
        bool empty() const { return mEntries.empty(); }
        std::vector<Entry>::const_iterator begin() const { return mEntries.begin(); }
        std::vector<Entry>::const_iterator end() const { return mEntries.end(); }
        std::vector<Entry>::const_reverse_iterator rbegin() const { return mEntries.rbegin(); }
        std::vector<Entry>::const_reverse_iterator rend() const { return mEntries.rend(); }

    private:
        std::vector<Entry> mEntries;
    };
    typedef std::vector<std::pair<int, int>> TAssignment;

    // An assignment of `player` rows to `player` columns that keeps the dearest pairing cheap.
    TAssignment SortRoleToPosByArray(TCostTable alldisinfo, int player);
    // Gives obj the role rt and keeps the two role maps inverse to each other: obj's old role and
    // rt's old holder are released.
    void assignRole(Object obj, RoleType rt);
    // Takes obj's role away in both maps.
    void releaseRole(Object obj);
    // The role order of a ticket: `count` roles by priority (the follower role left out when
    // skipFollower), then the follower role.
    static std::vector<RoleType> roleOrder(int count, RoleType followerRole, bool skipFollower = true);


private:
    Tactic();
    Tactic(const Tactic&) = delete;
    Tactic& operator=(const Tactic&) = delete;

    // Role agreement steps.
    void proposeGoliars();
    void electGoliars();
    void keepGoliarsApart();
    Object nearestToOwnGoal(Object exclude1, Object exclude2, double within);
    bool isTicketFresh(Object sender);
    // The same for a ticket of the given age.
    bool isTicketFresh(Object sender, double age);
    double ticketAge(Object sender);
    Object cheapestCandidate(const std::vector<Object>& candidates);
    // Role holders decided in one cycle, by role.
    typedef IdTable<RoleType, Object, RT_ATTACKER_FORWARD + 1> TRoleDecision;
    void commitRoles(const TRoleDecision& dec, const std::vector<Object>& holders);

    static Tactic* handleT;

    // Scratch of the role merge, rewritten every cycle (kept for its storage): the teammates'
    // cleaned tickets by teammate and the cleaned echo of the own ticket.
    std::array<std::vector<Object>, TEAMMATE_11 - TEAMMATE_1 + 1> mMergeTickets;
    std::array<bool, TEAMMATE_11 - TEAMMATE_1 + 1> mMergeHasTicket{};
    std::vector<Object> mMergeSaid;

    // References to one prediction's line, rings and meeting point.
    struct PredictRefs
    {
        std::vector<double>& xReal;
        std::vector<double>& yReal;
        std::vector<double>& xES;
        std::vector<double>& yES;
        double& a;
        double& b;
        double& r;
        salt::Vector3f& strategyPos;
        salt::Vector3f& newStrategyPos;
        bool& canCatchBall;
    };
    PredictRefs ballPredictRefs();
    PredictRefs oppPredictRefs();
    salt::Vector3f predictPath(PredictRefs s, PredictMemory& m, salt::Vector3f objPos, bool flatten);
    void sampleInto(PredictRefs s, salt::Vector3f& preBallPos, salt::Vector3f objPos, bool firstAfterRestart) const;
    // Fits the smoothed ring; false (with the warning printed) when a division by zero would follow.
    bool fitLine(PredictRefs s, double& meanX, double& meanY) const;

    // Field position of a player or the ball, as last placed.
    salt::Vector3f posOf(Object o) const;
    bool isPlaced(Object o) const;
    // The opponent nearest the ball; `fallback` (the ball) while no opponent was ever placed.
    salt::Vector3f nearestOppPos(const salt::Vector3f& fallback) const;
    void sortByDistTo(std::vector<Object>& list, salt::Vector3f target) const;
    Object mostCloseInGroup(std::vector<Object>& group, const std::vector<Object>& allOrder);
    std::vector<salt::Vector3f> defensiveFormationRow(DefenderFormationType type, bool wing);
};

#endif
