// Several players in one process: each context holds one player's process-wide components (world
// model, tactics, skills, action switch, roles, agent, ...), and instance() reaches the components
// of the context that is active. The shared name tables (Types) stay common to all.
#ifndef QORV_TESTS_PLAYERCONTEXT_H
#define QORV_TESTS_PLAYERCONTEXT_H

#include <vector>

class PlayerContext
{
public:
    // Empty: the components come into being through instance() while the context is active.
    PlayerContext();
    // Releases the context's components.
    ~PlayerContext();
    PlayerContext(const PlayerContext&) = delete;
    PlayerContext& operator=(const PlayerContext&) = delete;

    // Puts the context's components in place of the process-wide ones, which it keeps aside
    // until deactivate() puts them back. One context at a time.
    void activate();
    void deactivate();
    bool isActive() const { return mActive; }

private:
    void swapHandles();

    std::vector<void*> mHandles;
    bool mActive = false;
};

// While alive, the context is active.
class ActivePlayer
{
public:
    explicit ActivePlayer(PlayerContext& context) : mContext(context) { mContext.activate(); }
    ~ActivePlayer() { mContext.deactivate(); }
    ActivePlayer(const ActivePlayer&) = delete;
    ActivePlayer& operator=(const ActivePlayer&) = delete;

private:
    PlayerContext& mContext;
};

// Releases the three role objects (they keep pointers to the other components).
void deleteRoles();

#endif
