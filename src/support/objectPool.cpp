// A free list over chunks of blocks. The chunks stay while a game holds the pools, so the
// memory a busy wave needed is at hand for the next one; they go back to the C library when
// the last game is torn down, and at the latest when the library with the pools is unloaded.
#include "support/objectPool.h"

#include <new>

namespace {
constexpr std::size_t chunkBytes = 64 * 1024;
// Blocks start on cache lines, so an object spans as few lines as its size allows.
constexpr std::size_t alignment = 64;

std::size_t roundUp(std::size_t n) { return (n + alignment - 1) / alignment * alignment; }

// Runs when the plug-in is unloaded (dlclose), and at the end of a process that has the
// game linked in: after every C++ static object has been destroyed, so no block can come
// back later. The pools themselves are never destroyed; a pool with blocks still in use
// keeps its memory for them.
__attribute__((destructor)) void releaseIdlePoolsAtUnload() { objectPool::releaseIdle(); }
}  // namespace

objectPool* objectPool::allPools = nullptr;
int objectPool::holders = 0;

objectPool::objectPool(std::size_t blockSize, std::size_t reserve) : reserve(reserve) {
    // One byte more than asked for holds the block's lane (in the padding up to the next
    // cache line, for most sizes).
    laneByte = blockSize < sizeof(freeBlock) ? sizeof(freeBlock) : blockSize;
    size = roundUp(laneByte + 1);
    perChunk = (chunkBytes - roundUp(sizeof(chunk))) / size;
    if (perChunk == 0) perChunk = 1;
    nextPool = allPools;
    if (allPools) allPools->previousPool = this;
    allPools = this;
}

objectPool::~objectPool() {
    if (previousPool)
        previousPool->nextPool = nextPool;
    else
        allPools = nextPool;
    if (nextPool) nextPool->previousPool = previousPool;
    release();
}

std::size_t objectPool::bytesHeld() const { return chunkCount * (roundUp(sizeof(chunk)) + perChunk * size); }

void objectPool::grow() {
    char* memory =
        static_cast<char*>(::operator new(roundUp(sizeof(chunk)) + perChunk * size, std::align_val_t(alignment)));
    chunk* c = reinterpret_cast<chunk*>(memory);
    c->next = chunks;
    chunks = c;
    ++chunkCount;
    // Threaded so that blocks are handed out in address order; threading writes into every
    // block, so each page of the chunk is touched here and not in play.
    char* first = memory + roundUp(sizeof(chunk));
    // New blocks join lane 0; take() moves them to whichever lane asks.
    for (std::size_t i = perChunk; i-- > 0;) {
        freeBlock* b = reinterpret_cast<freeBlock*>(first + i * size);
        b->next = free[0];
        free[0] = b;
    }
}

void objectPool::release() {
    while (chunks) {
        chunk* next = chunks->next;
        ::operator delete(chunks, std::align_val_t(alignment));
        chunks = next;
    }
    chunkCount = 0;
    for (freeBlock*& list : free) list = nullptr;
    releaseWhenIdle = false;
}

void* objectPool::take(int lane) {
    // A lane with nothing free borrows from the other before the pool grows, so the lanes
    // together never need more memory than one list would.
    int from = lane;
    if (!free[from]) from = 1 - lane;
    if (!free[from]) {
        // A pool without memory (new, or given back since) makes its whole reserve at once.
        const bool firstBlock = !chunks;
        std::size_t made = 0;
        do {
            grow();
            made += perChunk;
        } while (firstBlock && made < reserve);
        from = 0;
    }
    freeBlock* b = free[from];
    free[from] = b->next;
    reinterpret_cast<unsigned char*>(b)[laneByte] = static_cast<unsigned char>(lane);
    ++inUse;
    return b;
}

void objectPool::give(void* block) {
    if (!block) return;
    const int lane = static_cast<unsigned char*>(block)[laneByte];
    freeBlock* b = static_cast<freeBlock*>(block);
    b->next = free[lane];
    free[lane] = b;
    if (--inUse == 0 && releaseWhenIdle && holders == 0) release();
}

void objectPool::hold() { ++holders; }

void objectPool::letGo() {
    if (holders > 0 && --holders > 0) return;
    for (objectPool* p = allPools; p; p = p->nextPool) {
        if (p->inUse == 0)
            p->release();
        else
            p->releaseWhenIdle = true;
    }
}

void objectPool::releaseIdle() {
    for (objectPool* p = allPools; p; p = p->nextPool)
        if (p->inUse == 0) p->release();
}
