// Leg kinematics: link tree of torso and legs, forward kinematics and an
// analytic inverse kinematics for one leg.
// Frame: x to the robot's right, y forward, z up; metres and radians.
#ifndef QORV_MATH_KINEMATICS_H
#define QORV_MATH_KINEMATICS_H

#include <map>
#include <vector>

#include <salt/matrix.h>
#include <salt/vector.h>

#include "WorldModel/Types.h"
#include "Math/Link.h"

class WorldModel;

class Kinematics
{
public:
    static Kinematics* instance();
    static void deleteT();

    // Rotation by theta radians about the unit vector axis.
    salt::Matrix Rodrigues(salt::Vector3f axis, float theta);

    // Appends q1..q6 of the chosen leg to Qset; false (Qset untouched) when
    // the ankle pose cannot be reached.
    bool inverseKinematics(std::vector<double>& Qset, Link torso, Link ankle, bool isLeft);

    // Recomputes p and R of j and of everything below and beside it.
    void forwardKinematics(JointID j);

    // Joint angles from the world model, then forward kinematics from the torso.
    void updateLinks();

    void initData();
    void setupLinks();

    WorldModel* WM;
    std::map<JointID, Link> uLINK;

    float FootLength, FootWidth, FootHeight;
    float FootMass;
    float FootRelAnkle_X, FootRelAnkle_Y, FootRelAnkle_Z;
    float AnkleRelShank_X, AnkleRelShank_Y, AnkleRelShank_Z;
    float ShankLength, ShankWidth, ShankHeight;
    float ShankMass;
    float ShankRelThigh_X, ShankRelThigh_Y, ShankRelThigh_Z;
    float ThighLength, ThighWidth, ThighHeight;
    float ThighMass;
    float ThighRelHip2_X, ThighRelHip2_Y, ThighRelHip2_Z;
    float Hip1Axis_X, Hip1Axis_Y, Hip1Axis_Z;
    float Hip1RelTorso_X, Hip1RelTorso_Y, Hip1RelTorso_Z;
    float Hip2RelHip1_X, Hip2RelHip1_Y, Hip2RelHip1_Z;
    float TorsoLength, TorsoWidth, TorsoHeight;
    float TorsoMass;
    float TorsoInitX, TorsoInitY, TorsoInitZ;
    float NAO_A, NAO_B;
    salt::Vector3f NAO_Dl, NAO_Dr, NAO_E;

private:
    Kinematics();
    Kinematics(const Kinematics&) = delete;
    Kinematics& operator=(const Kinematics&) = delete;

    static Kinematics* handleT;
};

#endif // QORV_MATH_KINEMATICS_H
