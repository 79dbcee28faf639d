// Taking the C library's generator state over for a session and handing it back.
//
// glibc keeps the position of a state array in the array's first word whenever it leaves
// it (setstate, setstate_r) and reads it back when it enters it again, so a state array can
// change hands at any position without losing a step. The game uses only that public
// interface to move the state; inside a session it steps the array itself.
#include "support/gameRandom.h"

#include <initializer_list>

#include "ownRandomState.h"

bool gameRandom::direct = false;
std::int32_t* gameRandom::front = nullptr;
std::int32_t* gameRandom::rear = nullptr;
std::int32_t* gameRandom::begin = nullptr;
std::int32_t* gameRandom::end = nullptr;

#ifdef __GLIBC__

namespace {

// The largest state array the library uses (256 bytes) and its position word.
constexpr std::size_t stateBytes = 256;

// What the library uses while the game holds its state: a spare state array, so that a
// stray rand() cannot disturb the game's array (it would only draw from this one).
alignas(8) char parked[stateBytes];
// The game's own handle on whichever array it holds, and where that handle rests between
// sessions.
random_data held;
alignas(8) char heldHome[stateBytes];
char* heldState = nullptr;  // the array of the session open now
int depth = 0;

enum class support { unknown, yes, no };
support checked = support::unknown;

}  // namespace

bool gameRandom::available() {
    if (checked != support::unknown) return checked == support::yes;
    checked = support::no;
    // The stepping in next() must be the library's own: compare both, value for value, on
    // every kind of state with a feedback array (32, 64, 128 and 256 bytes).
    for (std::size_t bytes : {32u, 64u, 128u, 256u}) {
        alignas(8) char a[stateBytes], b[stateBytes];
        random_data library{}, mine{};
        if (initstate_r(20261216u, a, bytes, &library) != 0 || initstate_r(20261216u, b, bytes, &mine) != 0)
            return false;
        if (mine.rand_type == 0) return false;
        front = mine.fptr;
        rear = mine.rptr;
        begin = mine.state;
        end = mine.end_ptr;
        direct = true;
        bool same = true;
        for (int i = 0; i < 1000 && same; ++i) {
            std::int32_t expected = 0;
            random_r(&library, &expected);
            same = next() == expected;
        }
        direct = false;
        front = rear = begin = end = nullptr;
        if (!same) return false;
    }
    // The spare array, made valid for setstate: entering and leaving it through the library
    // writes its position word; the library's own state ends where it was.
    {
        ownRandomState spare(1u, parked, 128);
        if (!spare.entered()) return false;
    }
    // The handle starts out on its home array.
    if (initstate_r(1u, heldHome, 128, &held) != 0) return false;
    checked = support::yes;
    return true;
}

void gameRandom::open() {
    if (depth++ > 0 || !available()) return;
    // The library leaves its current array (writing the position into it) for the spare one,
    // and the game's handle enters that array at the same position.
    char* live = setstate(parked);
    if (!live) return;
    if (setstate_r(live, &held) != 0 || held.rand_type == 0) {
        // Not a kind the game steps: the library goes on with its array, position unchanged.
        setstate_r(heldHome, &held);
        setstate(live);
        return;
    }
    heldState = live;
    front = held.fptr;
    rear = held.rptr;
    begin = held.state;
    end = held.end_ptr;
    direct = true;
}

void gameRandom::close() {
    if (--depth > 0 || !direct) return;
    direct = false;
    // The handle leaves the array (writing the position reached into it), and the library
    // enters it again there.
    held.fptr = front;
    held.rptr = rear;
    setstate_r(heldHome, &held);
    setstate(heldState);
    heldState = nullptr;
    front = rear = begin = end = nullptr;
}

#else

bool gameRandom::available() { return false; }
void gameRandom::open() {}
void gameRandom::close() {}

#endif

gameRandom::session::session() { open(); }

gameRandom::session::~session() { close(); }
