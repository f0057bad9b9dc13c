// A run of calls that measures its time from its start: a call after a pause of more than 0.4 s of
// server time starts the run again, unless the player is remembered as fallen.
#ifndef QORV_ROLES_PLAYEPISODE_H
#define QORV_ROLES_PLAYEPISODE_H

struct PlayEpisode
{
    bool started = false;
    double lastTime = 0;
    double enterTime = 0;

    // Seconds since the start of the run, this call counted.
    double update(double now, bool fallen)
    {
        if (!started)
        {
            started = true;
            lastTime = now;
            enterTime = now;
        }
        if (now - lastTime > 0.4 && !fallen)
            enterTime = now;
        lastTime = now;
        return lastTime - enterTime;
    }
};

#endif
