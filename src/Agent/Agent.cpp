/*
 * Runs one robot through the server cycle: Sense reads a message and refreshes the shared world
 * state, Think turns that state into one command string, and Act sends it. The agent is a
 * singleton that fetches the other singletons and owns only its Parser. Think walks through init,
 * beam, get-up, settling and role play in a fixed order, each returning early with its own
 * message. Its start time, fall count, attack flag and last position fix carry across cycles.
 */
#include "Agent/Agent.h"

#include <cmath>
#include <iostream>

#include "Actions/ActionSwitchMechanism.h"
#include "Actions/Say.h"
#include "Agent/Connection.h"
#include "Agent/Variant.h"
#include "Roles/RoleDefender.h"
#include "Roles/RoleForward.h"
#include "Roles/RoleGoalie.h"
#include "Skills/Skills.h"
#include "Tactic/Tactic.h"
#include "WorldModel/FallDownRecognition.h"
#include "WorldModel/Localization.h"
#include "WorldModel/Parser.h"
#include "WorldModel/Position.h"
#include "WorldModel/WorldModel.h"

bool gLoop = true;

Agent* Agent::handleT = nullptr;

Agent* Agent::instance()
{
    if (handleT == nullptr)
        handleT = new Agent();
    return handleT;
}

void Agent::deleteT()
{
    delete handleT;
    handleT = nullptr;
}

// The constructor sends the scene message, and sendMessage drops it unless the link is already up,
// so the connection must be initialised before the first instance().
Agent::Agent()
{
    setCurrentProgram(variant::program);
    role.clear();
    mNaoTypeToStringMap.clear();
    CON = Connection::instance();
    WM = WorldModel::instance();
    ACS = ActionSwitchMechanism::instance();
    SKS = Skills::instance();
    TAC = Tactic::instance();
    LZ = Localization::instance();
    PS = new Parser();
    POS = Position::instance();
    isInit = false;
    setupNaoTypeTostringMap();
    ConstructAgent();
}

Agent::~Agent()
{
    delete PS;
}

void Agent::setupNaoTypeTostringMap()
{
    mNaoTypeToStringMap.clear();
    mNaoTypeToStringMap[NAO_TYPE_0] = "0";
    mNaoTypeToStringMap[NAO_TYPE_1] = "1";
    mNaoTypeToStringMap[NAO_TYPE_2] = "2";
    mNaoTypeToStringMap[NAO_TYPE_3] = "3";
    mNaoTypeToStringMap[NAO_TYPE_4] = "4";
}

void Agent::setupRoleMap()
{
    role.clear();
    for (RoleType rt : {RT_ATTACKER_FRONT, RT_ATTACKER_LEFT, RT_ATTACKER_RIGHT, RT_ATTACKER_MIDDLE,
                        RT_ATTACKER_FORWARD})
        role[rt] = RoleForward::instance();
    for (RoleType rt : {RT_GOLIAR1, RT_GOLIAR2})
        role[rt] = RoleGoalie::instance();
    for (RoleType rt : {RT_DEFENDRE_LEFT, RT_DEFENDER_RIGHT, RT_MIDDLE_LEFT, RT_MIDDLE_RIGHT})
        role[rt] = RoleDefender::instance();
}

void Agent::ConstructAgent()
{
    CON->sendMessage("(scene rsg/agent/nao/nao_hetero.rsg " + mNaoTypeToStringMap[WM->getNaoType()] + ")");
}

std::string Agent::InitiateAgent()
{
    return "(init (unum " + std::to_string(WM->getNum()) + ")(teamname " + WM->getTeamName() + "))";
}

bool Agent::isLinkUp() const
{
    return CON->isConnected();
}

// Without a message every update is skipped. Each later step reads what the earlier ones wrote,
// starting from the parse.
void Agent::Sense(std::string& message)
{
    if (!CON->getMessage(message))
        return;  // the link is gone; the loop ends on isLinkUp
    PS->doParse(message);
    LZ->localize();
    WM->setIsObjectFallDown(WM->getMyObject(), FallDownRecognition::instance()->isFallDown());
    Say::instance()->getSayMsgDecoded();
    WM->selectTicket();
    WM->updateCurrentCycle();
    checkIsCtrlBall();
}

void Agent::Think(std::string& message)
{
    // init step
    if (!isInit)
    {
        // The first Think sends only the init message, and roles are bound at the same time.
        isInit = true;
        setupRoleMap();
        message = InitiateAgent();
        return;
    }

    // beam step: nothing for the first 0.5 s of server time after the init, then the beam
    if (!mStartTimeSet)
    {
        startTime = WM->getServerTime();
        mStartTimeSet = true;
    }
    const double dTime = WM->getServerTime() - startTime;
    if (POS->canBeam())
    {
        // While beaming is allowed, nothing is sent for the first 0.5 s of server time after the
        // first timed Think; after that the beam command goes out.
        message = dTime < 0.5 ? std::string() : POS->beam();
        return;
    }

    // fall counter
    const PlayMode playMode = WM->getGameState();
    if (!mLastPlayModeSet)
    {
        lastPlayMode = playMode;
        mLastPlayModeSet = true;
    }
    // Counts consecutive fallen cycles within one play mode; a mode change or standing up resets
    // the count. The fourth fallen cycle asks for a get-up and falls through to the rest when that
    // gives no command.
    if (WM->getIsObjectFallDown(WM->getMyObject()) && playMode == lastPlayMode)
    {
        ++con;
        if (con > 3)
        {
            message = SKS->getUp(HEAD_FOCUS_ON_OBJECT, BALL);
            if (!message.empty())
                return;
        }
    }
    else
    {
        con = 0;
    }
    lastPlayMode = playMode;

    // Moved by the trainer: stand until the walk starts again from standing.
    if (ownPositionJumped())
        mSettleCycles = kSettleCycles;
    // A new jump during settling restarts the ten stand cycles. The get-up above always comes
    // first.
    if (mSettleCycles > 0)
    {
        --mSettleCycles;
        message = SKS->walkOmniStand(0, 0.055, HEAD_FOCUS_ON_OBJECT, BALL);
        return;
    }

    // orderings
    TAC->sortOrderings();

    // attack decision with hysteresis
    const salt::Vector3f ballPos = WM->getBallPos();
    const bool FollowBallFlag = true;
    bool isAttack = ballPos.x() > DefensiveLine;
    if (!isAttack)
        isAttack = TAC->isOurCtrlBall && ballPos.x() >= DefensiveCtrlLine;
    // The flag flips only after more than five cycles in a row disagree with it, and any agreeing
    // cycle resets the count. For example, an uncontrolled ball at x = -2 turns an attack flag off
    // on the sixth such cycle.
    if (TAC->AttackFlag == isAttack)
    {
        AttackFlagCount = 0;
    }
    else if (++AttackFlagCount > 5)
    {
        TAC->AttackFlag = isAttack;
        AttackFlagCount = 0;
    }

    TAC->setStrategyPos();

    if constexpr (variant::penalty_kicker)
    {
        message = TAC->penaltyStep(variant::drribleGoal);
        return;
    }

    TAC->SortRoleToPos(FollowBallFlag, TAC->AttackFlag);
    TAC->selectBestTicket();
    RoleType roletype = TAC->getRoleType(WM->getMyObject());
    if constexpr (variant::goalieOnly)
        roletype = RT_GOLIAR1;

    std::cout << "roletype " << roletype << std::endl;
    auto it = role.find(roletype);
    message = it == role.end() ? std::string() : it->second->execute(roletype);
    std::cout << std::endl;
}

// A fix counts only when the global confidence is exactly 10.0. Two fixes are a jump when they are
// at most 0.5 s apart and more than 1 m apart on the ground, so fixes 0.2 s and 1.5 m apart give
// true.
bool Agent::ownPositionJumped()
{
    // a lying robot localises from odd views; its get-up starts a fresh series of fixes
    if (WM->getIsObjectFallDown(WM->getMyObject()))
    {
        mHaveFix = false;
        return false;
    }
    if (WM->getGlobalConfidence() != 10.0)
        return false;  // no fix this cycle
    salt::Vector3f fix = WM->getMyPos();
    fix.z() = 0;
    const double now = WM->getServerTime();
    const bool jumped = mHaveFix && now - mLastFixTime <= kMovedWithin && (fix - mLastFix).Length() > kMovedJump;
    mHaveFix = true;
    mLastFix = fix;
    mLastFixTime = now;
    return jumped;
}

void Agent::Act(const std::string& message)
{
    CON->sendMessage(message);
}

void Agent::checkIsCtrlBall()
{
    const salt::Vector3f local = WM->getBodyRelPos(BALL);
    const double x = local.x();
    const double y = local.y();

    // Control is entered with the ball 0 to 0.4 m ahead and under 0.1 m to the side, and kept
    // while it stays within 0.45 m and 0.11 m. The cycle that leaves the wider zone still reports
    // true; the next one reports false.
    if ((x >= 0 && x <= 0.4 && std::fabs(y) < 0.1) || isCtrl)
    {
        isCtrl = x <= 0.45 && std::fabs(y) < 0.11;
        WM->setIsctrlBall(true);
    }
    else
    {
        WM->setIsctrlBall(false);
    }

    // Follows the same scheme with narrower sideways limits: 0.065 m to enter and 0.07 m to stay.
    if ((x >= 0 && x <= 0.4 && std::fabs(y) < 0.065) || canWalkOmni)
    {
        canWalkOmni = x <= 0.45 && std::fabs(y) < 0.07;
        WM->setCanWalkOmniWithBall(true);
    }
    else
    {
        WM->setCanWalkOmniWithBall(false);
    }
}
