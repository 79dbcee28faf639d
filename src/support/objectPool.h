// Fixed-size blocks for the objects made and destroyed by the thousand in play (particles,
// explosions): freed blocks are kept for the next object instead of going back to the C
// library, so steady play touches no fresh memory and frees none back to the system.
#ifndef KORVATH_OBJECTPOOL_H
#define KORVATH_OBJECTPOOL_H

#include <cstddef>

class objectPool {
public:
    // Blocks of `blockSize` bytes. Room for `reserve` of them is made, and touched, with the
    // first block taken, so that play does not meet fresh memory until it needs more than that.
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

    std::size_t blocksInUse() const { return inUse; }
    // The memory the pool has from the C library, in bytes.
    std::size_t bytesHeld() const;

    // A game keeps the pools' memory from its making to its teardown (each game world holds
    // the pools for its life). When the last holder lets go, every pool gives its memory
    // back to the C library: at once if none of its blocks is in use, or else as its last
    // block comes back. A pool taken from after that makes its reserve again.
    static void hold();
    static void letGo();
    // Every pool with no block in use gives its memory back now, held or not; the plug-in's
    // unload (and the end of the process) does this, so nothing of it outlives the library.
    static void releaseIdle();

private:
    struct freeBlock {
        freeBlock* next;
    };
    struct chunk {
        chunk* next;
    };
    void grow();
    void release();

    std::size_t size;
    std::size_t laneByte;  // where in a block its lane is kept: past the caller's bytes
    std::size_t perChunk;
    std::size_t reserve;
    std::size_t chunkCount = 0;
    std::size_t inUse = 0;
    freeBlock* free[lanes] = {};
    chunk* chunks = nullptr;
    // Its holders let go while blocks were in use: the memory goes back with the last block.
    bool releaseWhenIdle = false;

    // Every pool in the process, for letGo and releaseIdle.
    objectPool* nextPool = nullptr;
    objectPool* previousPool = nullptr;
    static objectPool* allPools;
    static int holders;
};

#endif
