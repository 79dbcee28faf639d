// Fuzzes the recording reader: any bytes as a recording file. A recording it takes must hand
// out its events in update order, no later than where the replay stops, the same ones again
// after a rewind, and must not take more memory than its lines.
#include <cstdint>
#include <vector>

#include "fuzzScratch.h"
#include "replayReader.h"

namespace {

// An event's fields copied out of the reader, so that the events of two passes can be compared as
// whole vectors.
struct seen {
    long long update;
    char kind;
    mouseState mouse;
    bool operator==(const seen& o) const { return update == o.update && kind == o.kind && mouse == o.mouse; }
};

// Drains the reader from where it stands until nextUpdate() goes negative, so a second pass needs
// a rewind first.
std::vector<seen> allEvents(replayReader& reader) {
    std::vector<seen> events;
    long long due;
    while ((due = reader.nextUpdate()) >= 0) {
        replayReader::event e;
        // The early request must fail and leave the event in place: for one due at update 40,
        // next(39) is refused and next(40) must then hand it out.
        FUZZ_CHECK(!reader.next(due - 1, e), "an event handed out before the update it is due at");
        FUZZ_CHECK(reader.next(due, e), "no event at the update nextUpdate() names");
        FUZZ_CHECK(e.update == due, "the event is due at another update than nextUpdate() said");
        FUZZ_CHECK(e.kind == 'm' || e.kind == 'p' || e.kind == 'r', std::string("an event of kind ") + e.kind);
        events.push_back({e.update, e.kind, e.mouse});
    }
    return events;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzzScratch::fresh() + "/game.rec";
    fuzzScratch::write(path, std::string(reinterpret_cast<const char*>(data), size));
    replayReader reader;
    if (!reader.load(path)) {
        // The reader must explain each refusal, and the input ends here, as no events are read
        // from a recording that did not load.
        FUZZ_CHECK(!reader.error.empty(), "a recording refused without a word");
        FUZZ_CHECK(reader.error.find('\n') == std::string::npos, "a refusal of more than one line");
        return 0;
    }
    FUZZ_CHECK(reader.eventBytes() <= size, "the events take more memory than the file");
    FUZZ_CHECK(reader.endUpdates >= 0 && reader.endUpdates <= replayHeader::maxUpdates + 1,
               "the replay stops at " + std::to_string(reader.endUpdates));
    FUZZ_CHECK(reader.cutShort == !reader.cutNote.empty(), "a recording cut short without a note, or the reverse");
    // The answers are not looked at: these calls only have to return, first with the recording's
    // own name and version, then with fixed ones.
    reader.checkGame(reader.header.gameName, reader.header.gameVersion);
    reader.checkGame("korvath", "1.0");

    std::vector<seen> events = allEvents(reader);
    for (std::size_t i = 0; i < events.size(); ++i) {
        // Equal updates pass, since several events may fall on one update.
        FUZZ_CHECK(i == 0 || events[i - 1].update <= events[i].update, "events going backwards");
        // With a stop at 100, an event at 99 always passes, while one at 100 passes only if the
        // recording was not cut short.
        FUZZ_CHECK(events[i].update < reader.endUpdates || (events[i].update == reader.endUpdates && !reader.cutShort),
                   "an event at update " + std::to_string(events[i].update) + " past where the replay stops (" +
                       std::to_string(reader.endUpdates) + ")");
    }
    // The first pass left no events to hand out, so without this the second would come back empty
    // and differ from any recording that has events.
    reader.rewind();
    FUZZ_CHECK(allEvents(reader) == events, "other events after a rewind");
    return 0;
}
