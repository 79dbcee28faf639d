// The bots by name.
#include "bot.h"

#include "gunnerBot.h"
#include "idleBot.h"
#include "randomBot.h"

// Matches names exactly, case included, and builds a bot the caller owns; only the random one
// takes the seed.
std::unique_ptr<bot> bot::create(const std::string& name, unsigned seed) {
    if (name == "idle") return std::unique_ptr<bot>(new idleBot());
    if (name == "random") return std::unique_ptr<bot>(new randomBot(seed));
    if (name == "gunner") return std::unique_ptr<bot>(new gunnerBot());
    return nullptr;
}

// Keep these names in step with create(), or a known name could yield null.
bool bot::known(const std::string& name) { return name == "idle" || name == "random" || name == "gunner"; }

std::string bot::namesText() { return "idle, random or gunner"; }
