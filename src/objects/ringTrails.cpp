// The trails of one blast's ring: which ring particles go alike, and the room their steps
// are kept in.
#include "objects/ringTrails.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "objects/particle.h"

void ringTrails::share(const std::vector<particle*>& ringParticles, const std::vector<double>& leaving) {
    // Every ring particle starts at the blast's centre, toward its outline point, and its
    // speed grows by the blast's rule: two with the same point and the same speed at leaving
    // (compared bit for bit) take the same steps, the later one the delays' difference behind.
    struct way {
        int x, y;
        std::uint64_t speed;
        int delay;
        std::size_t index;
        bool operator<(const way& o) const {
            if (x != o.x) return x < o.x;
            if (y != o.y) return y < o.y;
            if (speed != o.speed) return speed < o.speed;
            if (delay != o.delay) return delay < o.delay;
            return index < o.index;
        }
        bool sameWay(const way& o) const { return x == o.x && y == o.y && speed == o.speed; }
    };
    std::vector<way> ways;
    ways.reserve(ringParticles.size());
    for (std::size_t i = 0; i < ringParticles.size(); ++i) {
        const particle* r = ringParticles[i];
        std::uint64_t speedBits;
        std::memcpy(&speedBits, &leaving[i], sizeof speedBits);
        ways.push_back({static_cast<int>(r->targetX), static_cast<int>(r->targetY), speedBits, r->delay, i});
    }
    std::sort(ways.begin(), ways.end());
    // Room for every trail first, so that none moves once particles point at it.
    std::size_t count = 0, room = 0;
    for (std::size_t i = 0, j; i < ways.size(); i = j) {
        for (j = i + 1; j < ways.size() && ways[j].sameWay(ways[i]);) ++j;
        if (j - i < 2) continue;
        ++count;
        room += static_cast<std::size_t>(ringTrail::roomFor(ways[j - 1].delay - ways[i].delay));
    }
    trails.clear();
    trails.reserve(count);
    trailRoom.assign(room, 0.0);
    double* free = trailRoom.data();
    for (std::size_t i = 0, j; i < ways.size(); i = j) {
        for (j = i + 1; j < ways.size() && ways[j].sameWay(ways[i]);) ++j;
        if (j - i < 2) continue;
        const int lag = ways[j - 1].delay - ways[i].delay;
        trails.emplace_back(free, lag);
        free += ringTrail::roomFor(lag);
        for (std::size_t k = i; k < j; ++k) ringParticles[ways[k].index]->follow(&trails.back());
    }
}

void ringTrails::clear() {
    trails.clear();
    trailRoom.clear();
}
