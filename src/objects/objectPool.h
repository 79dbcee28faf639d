// Fixed-size blocks for the objects made and destroyed by the thousand in play (particles,
// explosions): freed blocks are kept for the next object instead of going back to the C
// library, so steady play touches no fresh memory and frees none back to the system.
#ifndef KORVATH_OBJECTPOOL_H
#define KORVATH_OBJECTPOOL_H

#include <cstddef>

class objectPool {
public:
    // Blocks of `blockSize` bytes; room for `reserve` of them is made, and touched, at once,
    // so that play does not meet fresh memory until it needs more than that.
    objectPool(std::size_t blockSize, std::size_t reserve);
    ~objectPool();
    objectPool(const objectPool&) = delete;
    objectPool& operator=(const objectPool&) = delete;

    // Blocks are handed out in lanes: a freed block goes back to the lane it was taken for,
    // so objects that are made together and released together (a blast's ring) keep
    // finding blocks that lie side by side, apart from those that come and go one at a time.
    static constexpr int lanes = 2;

    // A block of the pool's size, preferably one last used in `lane` (0 or 1); throws
    // std::bad_alloc when no memory is left.
    void* take(int lane = 0);
    // Hands a block from take() back, to its lane.
    void give(void* block);

private:
    struct freeBlock {
        freeBlock* next;
    };
    struct chunk {
        chunk* next;
    };
    void grow();

    std::size_t size;
    std::size_t laneByte;  // where in a block its lane is kept: past the caller's bytes
    std::size_t perChunk;
    freeBlock* free[lanes] = {};
    chunk* chunks = nullptr;
};

#endif
