/*
 * Gives each test player its own set of process-wide singletons. The private static handle of each
 * class is reached through an explicit template instantiation. slots() pairs a getter and a setter
 * over each handle, and swapHandles exchanges those handles with the pointers a context keeps.
 * activate installs the context's instances, starting from null ones, and deactivate puts back
 * what was installed before. Contexts must nest: deactivating one while a later-activated one is
 * still active leaves each holding the other's instances.
 */
#include "PlayerContext.h"

#include <cstddef>

#include "Actions/ActionSwitchMechanism.h"
#include "Actions/HeadAction.h"
#include "Actions/Kick.h"
#include "Actions/NewKick.h"
#include "Actions/Say.h"
#include "Actions/WalkOmniV5.h"
#include "Actions/WalkOmniV6.h"
#include "Agent/Agent.h"
#include "Agent/Connection.h"
#include "Agent/DrawInRoboviz.h"
#include "Math/Kinematics.h"
#include "Peers.h"
#include "Roles/RoleDefender.h"
#include "Roles/RoleForward.h"
#include "Roles/RoleGoalie.h"
#include "Skills/GetWalkOmniPara.h"
#include "Skills/GetWalkOmniType.h"
#include "Skills/Skills.h"
#include "Tactic/Tactic.h"
#include "WorldModel/FallDownRecognition.h"
#include "WorldModel/Localization.h"
#include "WorldModel/Position.h"
#include "WorldModel/WorldModel.h"

namespace
{
// The private static handle of a singleton class. Names used in an explicit instantiation are
// not access-checked, so the instantiation below hands out &T::handleT through handleOf(tag).
template <class Tag, typename Tag::type Handle>
struct HandleAccess
{
    // Defined inside the template, so it exists once per instantiation and is found through
    // argument-dependent lookup on the tag type.
    friend typename Tag::type handleOf(Tag) { return Handle; }
};

// Each use declares a tag type and instantiates HandleAccess with &T::handleT, the step that makes
// handleOf(tag) return that address.
#define QORV_HANDLE(T)                    \
    struct T##Handle                      \
    {                                     \
        typedef T** type;                 \
        friend type handleOf(T##Handle);  \
    };                                    \
    template struct HandleAccess<T##Handle, &T::handleT>;

QORV_HANDLE(Agent)
QORV_HANDLE(Connection)
QORV_HANDLE(WorldModel)
QORV_HANDLE(Localization)
QORV_HANDLE(FallDownRecognition)
QORV_HANDLE(Position)
QORV_HANDLE(Kinematics)
QORV_HANDLE(DrawInRoboviz)
QORV_HANDLE(ActionSwitchMechanism)
QORV_HANDLE(HeadAction)
QORV_HANDLE(Say)
QORV_HANDLE(Kick)
QORV_HANDLE(NewKick)
QORV_HANDLE(WalkOmniV5)
QORV_HANDLE(WalkOmniV6)
QORV_HANDLE(Skills)
QORV_HANDLE(GetWalkOmniPara)
QORV_HANDLE(GetWalkOmniType)
QORV_HANDLE(Tactic)
QORV_HANDLE(RoleGoalie)
QORV_HANDLE(RoleDefender)
QORV_HANDLE(RoleForward)

struct Slot
{
    void* (*get)();
    void (*set)(void*);
};

template <class T, class Tag>
Slot slot()
{
    // get reads the installed pointer as void*, and set writes one back as a T*.
    return {[]() -> void* { return *handleOf(Tag()); }, [](void* p) { *handleOf(Tag()) = static_cast<T*>(p); }};
}

#define QORV_SLOT(T) slot<T, T##Handle>()

const std::vector<Slot>& slots()
{
    // The order fixes the index of each handle in a context's saved pointers; built once on first
    // call.
    static const std::vector<Slot> all = {
        QORV_SLOT(Agent),       QORV_SLOT(Connection),      QORV_SLOT(WorldModel),
        QORV_SLOT(Localization), QORV_SLOT(FallDownRecognition), QORV_SLOT(Position),
        QORV_SLOT(Kinematics),  QORV_SLOT(DrawInRoboviz),   QORV_SLOT(ActionSwitchMechanism),
        QORV_SLOT(HeadAction),  QORV_SLOT(Say),             QORV_SLOT(Kick),
        QORV_SLOT(NewKick),     QORV_SLOT(WalkOmniV5),      QORV_SLOT(WalkOmniV6),
        QORV_SLOT(Skills),      QORV_SLOT(GetWalkOmniPara), QORV_SLOT(GetWalkOmniType),
        QORV_SLOT(Tactic),      QORV_SLOT(RoleGoalie),      QORV_SLOT(RoleDefender),
        QORV_SLOT(RoleForward),
    };
    return all;
}

template <class T, class Tag>
void deleteRole()
{
    // The handle is nulled after delete, so a second call deletes nothing.
    T*& handle = *handleOf(Tag());
    delete handle;
    handle = nullptr;
}
} // namespace

void deleteRoles()
{
    deleteRole<RoleGoalie, RoleGoalieHandle>();
    deleteRole<RoleDefender, RoleDefenderHandle>();
    deleteRole<RoleForward, RoleForwardHandle>();
}

// One null pointer per slot, so the first activate installs empty handles.
PlayerContext::PlayerContext() : mHandles(slots().size(), nullptr) {}

PlayerContext::~PlayerContext()
{
    // Its own instances must be the installed ones before they are deleted.
    if (!mActive)
        activate();
    resetSingletons();
    // These three are deleted here because resetSingletons leaves them out.
    Connection::deleteT();
    Kinematics::deleteT();
    DrawInRoboviz::deleteT();
    // Puts the outside handles back, leaving the context holding only null pointers.
    deactivate();
}

void PlayerContext::swapHandles()
{
    const std::vector<Slot>& all = slots();
    for (std::size_t i = 0; i < all.size(); ++i)
    {
        // Exchanging the two sides means a second call restores both.
        void* outside = all[i].get();
        all[i].set(mHandles[i]);
        mHandles[i] = outside;
    }
}

void PlayerContext::activate()
{
    // Without this guard, a second activate would swap the outside handles back in.
    if (mActive)
        return;
    swapHandles();
    mActive = true;
}

void PlayerContext::deactivate()
{
    if (!mActive)
        return;
    swapHandles();
    mActive = false;
}
