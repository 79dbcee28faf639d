// Another maths library, as far as a replay can tell: preloaded, it answers atan2 and sincos
// one bit off the C library's for about a quarter of their inputs, as another library's
// rounding does. gamehost and the game both get these.
#include <dlfcn.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

std::uint64_t bitsOf(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// One in four inputs, the same ones every time.
bool roundedOtherwise(double a, double b) { return ((bitsOf(a) ^ (bitsOf(b) >> 3)) & 3) == 0; }

double oneBitOff(double value) { return std::nextafter(value, value < 0 ? -HUGE_VAL : HUGE_VAL); }

}  // namespace

extern "C" {

double atan2(double y, double x) {
    static auto library = reinterpret_cast<double (*)(double, double)>(dlsym(RTLD_NEXT, "atan2"));
    double angle = library(y, x);
    return roundedOtherwise(y, x) && angle != 0 ? oneBitOff(angle) : angle;
}

void sincos(double angle, double* s, double* c) {
    static auto library = reinterpret_cast<void (*)(double, double*, double*)>(dlsym(RTLD_NEXT, "sincos"));
    library(angle, s, c);
    if (roundedOtherwise(angle, *s)) *s = oneBitOff(*s);
}

}
