/*
 * Builds and serves the tables that translate between server text and the program's enumerations:
 * joint perceptor names to ids, ids to effector names, object labels, play-mode names, the say
 * alphabet in both directions and the say-slot schedule. instance() creates one object on first
 * use, its constructor fills every table, and deleteT frees it so that the next instance()
 * rebuilds them. Two tables depend on earlier ones: the decoding map is the inverse of the
 * encoding map, and the effector-name array is copied from the id-to-name map. The find*, encode,
 * decode and sayer helpers only read, answering a miss with a fallback value.
 */
#include "WorldModel/Types.h"

namespace
{
// effectorName returns a reference, so a miss needs an object that outlives the call.
const std::string kNoName;
}

Types* Types::handleT = nullptr;

Types* Types::instance()
{
    if (handleT == nullptr)
        handleT = new Types();
    return handleT;
}

void Types::deleteT()
{
    delete handleT;
    handleT = nullptr;
}

Types::Types()
{
    setupStringToJointIDMap();
    setupJointIDToStringMap();
    setupStringToObjectMap();
    setupStringToPlayModeMap();
    // setupDecodingMap inverts mEncodingMap, so it has to run after this call.
    setupEncodingMap();
    setupDecodingMap();
    setupSayTimeToObjectMap();
}

void Types::setupStringToJointIDMap()
{
    mStringToJointIDMap.clear();
    mStringToJointIDMap["hj1"] = JID_HEAD_1;
    mStringToJointIDMap["hj2"] = JID_HEAD_2;
    for (int k = 1; k <= 6; ++k)
    {
        // The enum interleaves left and right, so a side's k-th leg joint is its first plus
        // 2(k-1): "llj3" gives JID_LLEG_1 + 4 = 6 = JID_LLEG_3. The seventh joints sit after
        // JID_ROOT and are set apart below.
        mStringToJointIDMap["llj" + std::to_string(k)] = JointID(JID_LLEG_1 + 2 * (k - 1));
        mStringToJointIDMap["rlj" + std::to_string(k)] = JointID(JID_RLEG_1 + 2 * (k - 1));
    }
    mStringToJointIDMap["llj7"] = JID_LLEG_7;
    mStringToJointIDMap["rlj7"] = JID_RLEG_7;
    for (int k = 1; k <= 4; ++k)
    {
        mStringToJointIDMap["laj" + std::to_string(k)] = JointID(JID_LARM_1 + 2 * (k - 1));
        mStringToJointIDMap["raj" + std::to_string(k)] = JointID(JID_RARM_1 + 2 * (k - 1));
    }
}

void Types::setupJointIDToStringMap()
{
    mJointIDToStringMap.clear();
    // Effector names use 'e' where perceptor names use 'j' ("he1" against "hj1"), so this map is
    // not the string inverse of the one above.
    mJointIDToStringMap[JID_HEAD_1] = "he1";
    mJointIDToStringMap[JID_HEAD_2] = "he2";
    for (int k = 1; k <= 6; ++k)
    {
        mJointIDToStringMap[JointID(JID_LLEG_1 + 2 * (k - 1))] = "lle" + std::to_string(k);
        mJointIDToStringMap[JointID(JID_RLEG_1 + 2 * (k - 1))] = "rle" + std::to_string(k);
    }
    mJointIDToStringMap[JID_LLEG_7] = "lle7";
    mJointIDToStringMap[JID_RLEG_7] = "rle7";
    for (int k = 1; k <= 4; ++k)
    {
        mJointIDToStringMap[JointID(JID_LARM_1 + 2 * (k - 1))] = "lae" + std::to_string(k);
        mJointIDToStringMap[JointID(JID_RARM_1 + 2 * (k - 1))] = "rae" + std::to_string(k);
    }
    // Clearing first leaves the ids that have no name in the map, JID_MAX (22) and JID_ROOT (23),
    // as empty strings.
    for (auto& name : mEffectorNames)
        name.clear();
    for (const auto& entry : mJointIDToStringMap)
        mEffectorNames[std::size_t(entry.first)] = entry.second;
}

void Types::setupStringToObjectMap()
{
    mStringToObjectMap.clear();
    // The nine labels follow enum Object from FLAG_1L to BALL, so index i maps to Object(i) and
    // the loop ends at BALL (8).
    const char* fixed[] = {"F1L", "F1R", "F2L", "F2R", "G1L", "G1R", "G2L", "G2R", "B"};
    for (int i = 0; i <= BALL; ++i)
        mStringToObjectMap[fixed[i]] = Object(i);
    for (int n = 1; n <= 11; ++n)
    {
        // "TEAMMATE3" gives TEAMMATE_1 + 2 = TEAMMATE_3.
        mStringToObjectMap["TEAMMATE" + std::to_string(n)] = Object(TEAMMATE_1 + n - 1);
        mStringToObjectMap["OPPONENT" + std::to_string(n)] = Object(OPPONENT_1 + n - 1);
    }
}

void Types::setupStringToPlayModeMap()
{
    mPlayModeMap.clear();
    mPlayModeMap["BeforeKickOff"] = PM_BeforeKickOff;
    mPlayModeMap["KickOff_Left"] = PM_KickOff_Left;
    mPlayModeMap["KickOff_Right"] = PM_KickOff_Right;
    mPlayModeMap["PlayOn"] = PM_PlayOn;
    mPlayModeMap["KickIn_Left"] = PM_KickIn_Left;
    mPlayModeMap["KickIn_Right"] = PM_KickIn_Right;
    mPlayModeMap["free_kick_left"] = PM_FreeKick_Left;
    mPlayModeMap["free_kick_right"] = PM_FreeKick_Right;
    mPlayModeMap["GameOver"] = PM_GameOver;
    mPlayModeMap["goal_kick_left"] = PM_Goal_Kick_Left;
    mPlayModeMap["goal_kick_right"] = PM_Goal_Kick_Right;
    mPlayModeMap["corner_kick_right"] = PM_Corner_Kick_Right;
    mPlayModeMap["corner_kick_left"] = PM_Corner_Kick_Left;
    mPlayModeMap["Goal_Left"] = PM_Goal_Left;
    mPlayModeMap["Goal_Right"] = PM_Goal_Right;
    mPlayModeMap["offside_left"] = PM_Offside_Left;
    mPlayModeMap["offside_right"] = PM_Offside_Right;
    // newer server modes: a direct free kick is played as a free kick, a pass mode as play-on
    mPlayModeMap["direct_free_kick_left"] = PM_FreeKick_Left;
    mPlayModeMap["direct_free_kick_right"] = PM_FreeKick_Right;
    mPlayModeMap["pass_left"] = PM_PlayOn;
    mPlayModeMap["pass_right"] = PM_PlayOn;
}

void Types::setupEncodingMap()
{
    // 89 characters that the server carries unchanged: '!' to '~' without the double quote, the
    // single quote, both parentheses and the backslash, in ascending order, except ';', which
    // takes the last code so that it never heads a message (header codes stay below 60).
    mEncodingMap.clear();
    int code = 0;
    for (int c = '!'; c <= '~'; ++c)
    {
        if (c == '"' || c == '\'' || c == '(' || c == ')' || c == '\\' || c == ';')
            continue;
        mEncodingMap[code++] = char(c);
    }
    // The 88 kept characters take codes 0 to 87, so ';' gets 88.
    mEncodingMap[code++] = ';';
}

void Types::setupDecodingMap()
{
    mDecodingMap.clear();
    for (const auto& entry : mEncodingMap)
        mDecodingMap[entry.second] = entry.first;
}

void Types::setupSayTimeToObjectMap()
{
    mSayTimeToObjectMap.clear();
    // Each teammate owns two consecutive slots: 0 and 1 go to TEAMMATE_1, 20 and 21 to
    // TEAMMATE_11, 22 slots in all.
    for (int k = 0; k <= 10; ++k)
    {
        mSayTimeToObjectMap[2 * k] = Object(TEAMMATE_1 + k);
        mSayTimeToObjectMap[2 * k + 1] = Object(TEAMMATE_1 + k);
    }
}

bool Types::findJointID(std::string_view name, JointID& id) const
{
    // "hj1", "hj2", then side 'l'/'r', limb 'l' (1 to 7) or 'a' (1 to 4), 'j' and the number
    const std::size_t n = name.size();
    // Works on character positions instead of mStringToJointIDMap, and accepts exactly the names
    // that map holds.
    if (n == 3 && name[0] == 'h' && name[1] == 'j' && (name[2] == '1' || name[2] == '2'))
    {
        id = name[2] == '1' ? JID_HEAD_1 : JID_HEAD_2;
        return true;
    }
    if (n != 4 || (name[0] != 'l' && name[0] != 'r') || name[2] != 'j')
        return false;
    const bool left = name[0] == 'l';
    // A non-digit in the last place gives k outside 1 to 7, so the name is rejected.
    const int k = name[3] - '0';
    if (name[1] == 'l' && k >= 1 && k <= 7)
    {
        // Joint 7 needs its own case: "rlj7" by the formula would give JID_RLEG_1 + 12 = 15, which
        // is JID_RARM_1.
        if (k == 7)
            id = left ? JID_LLEG_7 : JID_RLEG_7;
        else
            id = JointID((left ? JID_LLEG_1 : JID_RLEG_1) + 2 * (k - 1));
        return true;
    }
    if (name[1] == 'a' && k >= 1 && k <= 4)
    {
        id = JointID((left ? JID_LARM_1 : JID_RARM_1) + 2 * (k - 1));
        return true;
    }
    return false;
}

bool Types::findObject(const std::string& label, Object& obj) const
{
    auto it = mStringToObjectMap.find(label);
    if (it == mStringToObjectMap.end())
        return false;
    obj = it->second;
    return true;
}

PlayMode Types::findPlayMode(const std::string& name) const
{
    auto it = mPlayModeMap.find(name);
    return it == mPlayModeMap.end() ? PM_Unknown : it->second;
}

const std::string& Types::effectorName(JointID id) const
{
    // An id inside the array that has no name (JID_MAX, JID_ROOT) also gives an empty string.
    if (int(id) < 0 || std::size_t(id) >= mEffectorNames.size())
        return kNoName;
    return mEffectorNames[std::size_t(id)];
}

char Types::encode(int code) const
{
    auto it = mEncodingMap.find(code);
    // A code outside 0 to 88 gives char(0).
    return it == mEncodingMap.end() ? char(0) : it->second;
}

int Types::decode(char byte) const
{
    auto it = mDecodingMap.find(byte);
    // A miss gives 0, the same value as the code of '!'.
    return it == mDecodingMap.end() ? 0 : it->second;
}

Object Types::sayer(int slot) const
{
    auto it = mSayTimeToObjectMap.find(slot);
    // A negative slot or one of 22 and above gives OBJECT_MAX.
    return it == mSayTimeToObjectMap.end() ? OBJECT_MAX : it->second;
}
