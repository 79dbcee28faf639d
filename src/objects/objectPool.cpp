// A free list over chunks of blocks. Chunks are only returned when the pool itself goes
// (at exit), so the memory a busy wave needed stays at hand for the next one.
#include "objects/objectPool.h"

#include <new>

namespace {
constexpr std::size_t chunkBytes = 64 * 1024;
// Blocks start on cache lines, so an object spans as few lines as its size allows.
constexpr std::size_t alignment = 64;

std::size_t roundUp(std::size_t n) { return (n + alignment - 1) / alignment * alignment; }
}  // namespace

objectPool::objectPool(std::size_t blockSize, std::size_t reserve) {
    // One byte more than asked for holds the block's lane (in the padding up to the next
    // cache line, for most sizes).
    laneByte = blockSize < sizeof(freeBlock) ? sizeof(freeBlock) : blockSize;
    size = roundUp(laneByte + 1);
    perChunk = (chunkBytes - roundUp(sizeof(chunk))) / size;
    if (perChunk == 0) perChunk = 1;
    // Threading a chunk's free list writes into every block, so each page is touched here.
    for (std::size_t made = 0; made < reserve; made += perChunk) grow();
}

objectPool::~objectPool() {
    while (chunks) {
        chunk* next = chunks->next;
        ::operator delete(chunks, std::align_val_t(alignment));
        chunks = next;
    }
}

void objectPool::grow() {
    char* memory =
        static_cast<char*>(::operator new(roundUp(sizeof(chunk)) + perChunk * size, std::align_val_t(alignment)));
    chunk* c = reinterpret_cast<chunk*>(memory);
    c->next = chunks;
    chunks = c;
    // Threaded so that blocks are handed out in address order.
    char* first = memory + roundUp(sizeof(chunk));
    // New blocks join lane 0; take() moves them to whichever lane asks.
    for (std::size_t i = perChunk; i-- > 0;) {
        freeBlock* b = reinterpret_cast<freeBlock*>(first + i * size);
        b->next = free[0];
        free[0] = b;
    }
}

void* objectPool::take(int lane) {
    // A lane with nothing free borrows from the other before the pool grows, so the lanes
    // together never need more memory than one list would.
    int from = lane;
    if (!free[from]) from = 1 - lane;
    if (!free[from]) {
        grow();
        from = 0;
    }
    freeBlock* b = free[from];
    free[from] = b->next;
    reinterpret_cast<unsigned char*>(b)[laneByte] = static_cast<unsigned char>(lane);
    return b;
}

void objectPool::give(void* block) {
    if (!block) return;
    const int lane = static_cast<unsigned char*>(block)[laneByte];
    freeBlock* b = static_cast<freeBlock*>(block);
    b->next = free[lane];
    free[lane] = b;
}
