// A gamepad for tests, preloaded into gamehost: Allegro's Linux joystick driver opens the
// device it is given (a FIFO the test writes js_event records into) and asks it the joystick
// driver's questions; this answers them for a FIFO as an 8-axis, 11-button pad would (the
// axes and buttons can be changed with PAD_SHIM_AXES and PAD_SHIM_BUTTONS), and passes
// every other ioctl on.
#include <dlfcn.h>
#include <linux/joystick.h>
#include <sys/ioctl.h>
#include <sys/stat.h>

#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace {

int fromEnvironment(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

bool isFifo(int fd) {
    struct stat about;
    return fstat(fd, &about) == 0 && S_ISFIFO(about.st_mode);
}

}  // namespace

extern "C" int ioctl(int fd, unsigned long request, ...) {
    va_list args;
    va_start(args, request);
    void* argument = va_arg(args, void*);
    va_end(args);
    if (isFifo(fd)) {
        if (request == JSIOCGVERSION) {
            *static_cast<unsigned int*>(argument) = JS_VERSION;
            return 0;
        }
        if (request == JSIOCGAXES) {
            *static_cast<unsigned char*>(argument) = static_cast<unsigned char>(fromEnvironment("PAD_SHIM_AXES", 8));
            return 0;
        }
        if (request == JSIOCGBUTTONS) {
            *static_cast<unsigned char*>(argument) = static_cast<unsigned char>(fromEnvironment("PAD_SHIM_BUTTONS", 11));
            return 0;
        }
        if (_IOC_TYPE(request) == 'j' && _IOC_NR(request) == _IOC_NR(JSIOCGNAME(0))) {
            std::strncpy(static_cast<char*>(argument), "test pad", _IOC_SIZE(request));
            return static_cast<int>(std::strlen("test pad"));
        }
    }
    using ioctlFunction = int (*)(int, unsigned long, void*);
    static ioctlFunction next = reinterpret_cast<ioctlFunction>(dlsym(RTLD_NEXT, "ioctl"));
    return next ? next(fd, request, argument) : -1;
}
