// Team communication: the 19-character say message, sent in the player's time slot, and the
// decoding of a teammate's heard message into the world model.
#ifndef QORV_ACTIONS_SAY_H
#define QORV_ACTIONS_SAY_H

#include <string>
#include <vector>

#include "WorldModel/Types.h"

class WorldModel;

class Say
{
public:
    static Say* instance();
    static void deleteT();

    // "(say " + message + ")" with the own message in the own time slot, else "" (the server
    // refuses an empty say).
    std::string mergeSayMsg();
    // The 19-character message of this player now.
    std::string getSayMsgEncoded();
    // Decodes the last heard message into the world model, once per message, and the own echo.
    void getSayMsgDecoded();

    // Message layout and field codings, shared by every player.
    static constexpr int MessageLength = 19;
    static constexpr int CodeCount = 89;      // codes 0 to 88
    static constexpr int Steps = 89;          // fraction steps per whole unit of a number
    static constexpr int SignOffset = 50;     // added to the whole part of a negative coordinate
    static constexpr int MaxSignedWhole = 38; // coordinates up to 38 + 88/89 m either way
    static constexpr int MaxPlainWhole = 88;  // distances and ages up to 88 + 87/89
    static constexpr int NoVote = 88;
    static constexpr int LastPairVote = 82;   // TEAMMATE_10 with TEAMMATE_11
    static constexpr int TicketEnd = 9;       // fills the ticket positions after the last code

    // A report in its decoded form, as kept by tests and the decoder.
    struct Report
    {
        Object sender = OBJECT_MAX;
        bool fallen = false;
        bool distanceForm = false;
        // Position form: own and ball position with ages; an unknown age marks no report.
        double myX = 0, myY = 0, myAge = 0;
        double ballX = 0, ballY = 0, ballAge = 0;
        bool myKnown = false, ballKnown = false;
        // Distance form.
        double ballDistance = 0, ballDistanceAge = 0;
        bool distanceKnown = false;
        // Goalkeeper vote: present, and valid when present.
        bool hasVote = false;
        Object goliar1 = OBJECT_MAX, goliar2 = OBJECT_MAX;
        bool hasTicket = false;
        std::vector<Object> ticket;
    };

    // Reads a heard message; false (with the reason) for a message that must be ignored whole.
    // A vote or ticket that is not sound is dropped from the report with its own reason.
    static bool parseMessage(const std::string& text, Report& report, std::string& why);

private:
    friend struct ActionTestPeer;

    Say();
    static Say* handleT;

    void store(const Report& report);
    // Keeps the own ticket of the echoed own message, as the teammates hold it.
    void takeEcho();

    WorldModel* WM;
};

#endif
