// One link of the leg kinematic tree.
#ifndef QORV_MATH_LINK_H
#define QORV_MATH_LINK_H

#include <string>

#include "WorldModel/Types.h"

#include <salt/matrix.h>
#include <salt/vector.h>

struct Link
{
    std::string name;       // perceptor name of the hinge joint, "j0" for the torso
    std::string eff_name;   // effector name, "e0" for the torso
    int id;
    JointID twin;
    JointID sister;         // next link with the same mother, JID_MAX = none
    JointID child;          // first child, JID_MAX = none
    JointID mother;         // parent, JID_MAX = none
    salt::Vector3f a;       // joint axis in the link's frame
    salt::Vector3f b;       // joint position relative to the mother's joint
    salt::Vector3f c;       // centre of mass relative to the own joint
    float q;                // joint angle, rad
    float dq;
    float ddq;
    float m;
    salt::Vector3f p;       // joint position in the kinematics frame
    salt::Matrix R;         // orientation in the kinematics frame
    salt::Vector3f v;
    salt::Vector3f w;

    Link()
        : name("<unnamed>"), eff_name("<unnamed>"), id(0), twin(JID_MAX), sister(JID_MAX),
          child(JID_MAX), mother(JID_MAX), q(0.0f), dq(0.0f), ddq(0.0f), m(0.0f),
          R(salt::Matrix::GetIdentity())
    {
    }
};

#endif // QORV_MATH_LINK_H
