// The agent's memory of the match as of the current perception message.
#ifndef QORV_WORLDMODEL_WORLDMODEL_H
#define QORV_WORLDMODEL_WORLDMODEL_H

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <salt/vector.h>

#include "WorldModel/Types.h"

typedef std::map<Object, std::vector<Object>> TObjectToTicketMap;
typedef std::map<Object, double> TObjectToTimeMap;

class WorldModel
{
    // The parser, the self-localisation and the say decoder write the private fields directly.
    friend class Parser;
    friend class Localization;
    friend class Say;
    // Test access to the private fields.
    friend struct WorldModelPeer;

public:
    static WorldModel* instance();
    // Releases the instance; the next instance() builds a fresh one.
    static void deleteT();

    // Identity, clocks and sensors.
    void setNum(int num);
    int getNum() const;
    Object getMyObject() const;
    void setNaoType(int i);
    NaoType getNaoType() const;
    void setTeamName(const std::string& name);
    std::string getTeamName() const;
    void setServerTime(double time);
    double getServerTime() const;
    void setGameTime(double time);
    double getGameTime() const;
    void setTeamSide(TeamSide side);
    TeamSide getTeamSide() const;
    void setGameState(PlayMode mode);
    PlayMode getGameState() const;
    // How many times the play mode has changed: the same count means the same spell of a mode.
    int getGameStateChanges() const;
    // Server time of the first message of the current play mode.
    double getGameStateStartTime() const;
    void setCommunicationString(const std::string& comStr, double time);
    std::string getCommunicationString() const;
    // The own message as the server echoes it to this player, heard at `time` like the teammates'.
    void setEchoString(const std::string& text, double time);
    void setAcc(const salt::Vector3f& acc);
    salt::Vector3f getAcc() const;
    void setGyro(const salt::Vector3f& gyro);
    salt::Vector3f getGyro() const;
    void setLeftFootForce(const FRPSense& frp);
    FRPSense getLeftFootForce() const;
    void setRightFootForce(const FRPSense& frp);
    FRPSense getRightFootForce() const;
    void setLeftTouchVal(int val);
    void setRightTouchVal(int val);
    // Last perceived angle in degrees; 0 for a joint never perceived.
    double getJointAngle(JointID jid) const
    {
        const double* angle = mJointIDToAngleMap.get(jid);
        return angle == nullptr ? 0.0 : *angle;
    }
    salt::Vector3f getMyPos() const;
    double getMyAngle() const;
    void setOurTeammateCount(int count);
    int getOurTeammateCount() const;
    int getCurrentCycle() const;
    void updateCurrentCycle();
    void setIsctrlBall(bool ctrl);
    bool getIsCtrlBall() const;
    void setCanWalkOmniWithBall(bool can);
    bool getCanWalkOmniWithBall() const;
    void setIsObjectFallDown(Object obj, bool isFallDown);
    bool getIsObjectFallDown(Object obj) const
    {
        const bool* fallen = mIsObjectFallDownMap.get(obj);
        return fallen != nullptr && *fallen;
    }
    void setIsObjectFallDownMap();

    // Vision and geometry. Reads of an object never seen give a default VisionSense.
    bool setObjectVision(Object obj, const VisionSense& vs);
    const VisionSense& getObjectVision(Object obj) const;
    double getObjectTimeLastSeen(Object obj) const;
    double getLocalConfidence(Object obj) const;
    double getGlobalConfidence(Object obj) const;
    double getGlobalConfidence() const;
    salt::Vector3f getBallPos() const;
    double getBallDist() const;
    double getBodyRelAngle(Object obj) const;
    double getBodyRelAngle(const salt::Vector3f& targetPos) const;
    salt::Vector3f getBodyRelPos(const salt::Vector3f& targetPos) const;
    salt::Vector3f getBodyRelPos(Object obj) const;
    bool getKickOffOther() const;
    bool getKickOffUs() const;

    // Team communication.
    sayDistanceToBallInfo getSayDisanceToBallInfo(Object obj) const;
    void setTicket(Object Role, const std::vector<Object>& ticket);
    TObjectToTicketMap getTicket() const;
    std::vector<Object> getRoleTicket(Object Role) const;
    double getRoleTicketTime(Object Role) const;
    // The own ticket as the teammates hold it: the one of the last echoed own message, stamped
    // with its heard time; empty before the first echo.
    const std::vector<Object>& getSaidTicket() const { return mSaidTicket; }
    double getSaidTicketTime() const { return mSaidTicketTime; }
    void selectTicket();
    void setMThinkGoliar1(Object obj);
    void setMThinkGoliar2(Object obj);
    Object getMThinkGoliar1() const;
    Object getMThinkGoliar2() const;
    void setTicketOfGoliar(Object obj, const std::vector<Object>& ticket);
    TObjectToTicketMap getTicketOfGoliar() const;
    // The ticket and vote maps without a copy, for the role merge that reads them every cycle.
    const TObjectToTicketMap& ticketMap() const { return mTicket; }
    const TObjectToTicketMap& goliarVoteMap() const { return ticketOfGoliar; }

private:
    WorldModel();
    WorldModel(const WorldModel&) = delete;
    WorldModel& operator=(const WorldModel&) = delete;

    const VisionSense& visionOf(Object obj) const
    {
        const VisionSense* vs = mObjectToVisionMap.get(obj);
        return vs == nullptr ? kNoVision : *vs;
    }

    // What reads of an object never seen give.
    static const VisionSense kNoVision;

    static WorldModel* handleT;

public:
    // Reported ball distance per teammate, indexed by uniform number (slot 0 unused).
    sayDistanceToBallInfo playerDistanceToBall[12];

private:
    TJointIDToAngleMap mJointIDToAngleMap;
    TObjectToVisionMap mObjectToVisionMap;
    TIsFallDownMap mIsObjectFallDownMap;
    TIntToNaoTypeMap mIntToNaoTypeMap;
    std::string mTeamName;
    int mNum = 7;
    NaoType mNaoType = NAO_TYPE_0;
    double mServerTime = 0;
    double mGameTime = 0;
    TeamSide mTeamSide = TEAM_LEFT;
    PlayMode mGameState = PM_Unknown;
    int mGameStateChanges = 0;
    double mGameStateStartTime = 0;
    salt::Vector3f mGyro;
    std::string mComStr;
    double mTimeLastHeard = 0;
    // A heard message not yet decoded; the say decoder clears it.
    bool mComStrFresh = false;
    std::string mEchoStr;
    double mTimeLastEcho = 0;
    bool mEchoFresh = false;
    // Server time of the last echo taken; a listener hears one message in two cycles, so of the
    // two messages of a say slot the teammates hold the first.
    double mEchoTakenAt = -INFINITY;
    std::vector<Object> mSaidTicket;
    double mSaidTicketTime = 0;
    salt::Vector3f mAcc;
    FRPSense leftFRP;
    FRPSense rightFRP;
    int lTouchVal = 0;
    int rTouchVal = 0;
    salt::Vector3f mMyPos;
    double mMyAngle = 0;
    int mCurrentCycle = 0;
    int ourTeammateCount = 11;
    bool isCtrlBall = false;
    bool canWalkOmniWithBall = false;
    TObjectToTicketMap mTicket;
    TObjectToTimeMap mTicketTime;
    TObjectToTicketMap ticketOfGoliar;
    Object mThinkGoliar1 = OBJECT_MAX;
    Object mThinkGoliar2 = OBJECT_MAX;
};

#endif
