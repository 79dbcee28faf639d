// How a player missile flies: from rest it gains the turret's acceleration every update up to
// the top speed, and bursts on the first update that leaves it within 5 pixels of the clicked
// point on both axes. The table gives the distance flown after each update.
#ifndef KORVATH_LAB_SHOTTABLE_H
#define KORVATH_LAB_SHOTTABLE_H

#include <vector>

class shotTable {
public:
    // Rebuilds the table when the acceleration or the top speed changed.
    void prepare(double acceleration, double topSpeed);

    // A shot from (fromX, fromY) aimed at (toX, toY): the update (1 = the update it is fired
    // in) in which it bursts, and where.
    int burst(double fromX, double fromY, double toX, double toY, double& atX, double& atY) const;
    // The same for a missile already in flight at `speed`.
    static int burstInFlight(double x, double y, double speed, double acceleration, double topSpeed,
                             double toX, double toY, double& atX, double& atY);

private:
    double accel = -1.0, top = -1.0;
    std::vector<double> flown;  // flown[n]: distance after n updates
};

#endif
