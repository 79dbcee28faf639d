// The video's sound track through FFmpeg's audio encoders (AAC, Opus, FLAC).
#include "soundTrack.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <cstdint>

#include "videoEncoder.h"

namespace {

// The layouts the encoders here take; the first one the encoder names is used.
bool known(AVSampleFormat format) {
    return format == AV_SAMPLE_FMT_FLTP || format == AV_SAMPLE_FMT_FLT || format == AV_SAMPLE_FMT_S16;
}

// Limits the value to -1..1 first, as a louder one would not fit 16 bits, then rounds to the
// nearest: 0.5 scales to 16383.5 and gives 16384, and -1 gives -32767.
int16_t toShort(float value) {
    float scaled = std::max(-1.0f, std::min(1.0f, value)) * 32767.0f;
    return static_cast<int16_t>(scaled < 0 ? scaled - 0.5f : scaled + 0.5f);
}

}  // namespace

// These calls accept null, so an open() that failed halfway is cleaned up too. The stream belongs
// to the format context and is not freed here.
soundTrack::~soundTrack() {
    av_frame_free(&block);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
}

bool soundTrack::open(AVFormatContext* into, const std::string& codecName, int rate, std::string& error) {
    file = into;
    const AVCodec* found = avcodec_find_encoder_by_name(codecName.c_str());
    if (!found) {
        error = "this FFmpeg has no " + codecName + " encoder for the sound";
        return false;
    }
    AVSampleFormat format = AV_SAMPLE_FMT_NONE;
    for (const AVSampleFormat* f = found->sample_fmts; f && *f != AV_SAMPLE_FMT_NONE; ++f)
        if (known(*f)) {
            format = *f;
            break;
        }
    if (format == AV_SAMPLE_FMT_NONE) {
        error = "the " + codecName + " encoder takes no sample layout the launcher writes";
        return false;
    }
    stream = avformat_new_stream(file, nullptr);
    codec = avcodec_alloc_context3(found);
    block = av_frame_alloc();
    packet = av_packet_alloc();
    if (!stream || !codec || !block || !packet) {
        error = "out of memory for the sound track";
        return false;
    }
    codec->sample_fmt = format;
    codec->sample_rate = rate;
    av_channel_layout_default(&codec->ch_layout, 2);
    // Time is counted in sample pairs, which is what encodeBlock() puts in `pts`.
    codec->time_base = AVRational{1, rate};
    // FLAC is lossless, so a target bit rate has no meaning for it.
    if (codecName != "flac") codec->bit_rate = 160000;
    // Has to be set before avcodec_open2(), which is when the encoder decides where its headers
    // go.
    if (file->oformat->flags & AVFMT_GLOBALHEADER) codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    int result = avcodec_open2(codec, found, nullptr);
    // Only after opening does the context hold the encoder's final parameters and header data.
    if (result >= 0) result = avcodec_parameters_from_context(stream->codecpar, codec);
    if (result < 0) {
        error = "cannot start the " + codecName + " encoder (" + videoEncoder::words(result) + ")";
        return false;
    }
    stream->time_base = codec->time_base;
    // An encoder that takes blocks of any size gets 20 ms at a time.
    blockPairs = codec->frame_size > 0 ? codec->frame_size : rate / 50;
    block->format = format;
    block->sample_rate = rate;
    block->nb_samples = blockPairs;
    av_channel_layout_copy(&block->ch_layout, &codec->ch_layout);
    // The buffer is sized from the format, pair count and layout set above. Later blocks may be
    // shorter than `blockPairs`, never longer.
    result = av_frame_get_buffer(block, 0);
    if (result < 0) {
        error = "out of memory for the sound track (" + videoEncoder::words(result) + ")";
        return false;
    }
    return true;
}

// Sends the first `pairs` pairs of `waiting`, which must hold at least that many.
bool soundTrack::encodeBlock(int pairs, std::string& error) {
    // The encoder may still hold the previous block's data; in that case this gives the frame a
    // buffer of its own.
    int result = av_frame_make_writable(block);
    if (result < 0) {
        error = "out of memory for the sound track (" + videoEncoder::words(result) + ")";
        return false;
    }
    block->nb_samples = pairs;
    const float* from = waiting.data();
    // Planar layout: each channel has its own plane, so the left-right pairs are taken apart.
    if (codec->sample_fmt == AV_SAMPLE_FMT_FLTP) {
        float* left = reinterpret_cast<float*>(block->data[0]);
        float* right = reinterpret_cast<float*>(block->data[1]);
        for (int i = 0; i < pairs; ++i) {
            left[i] = from[2 * i];
            right[i] = from[2 * i + 1];
        }
    } else if (codec->sample_fmt == AV_SAMPLE_FMT_FLT) {
        std::copy(from, from + 2 * pairs, reinterpret_cast<float*>(block->data[0]));
    } else {
        int16_t* to = reinterpret_cast<int16_t*>(block->data[0]);
        for (int i = 0; i < 2 * pairs; ++i) to[i] = toShort(from[i]);
    }
    // With blocks of 960 the third starts at 1920.
    block->pts = written;
    written += pairs;
    waiting.erase(waiting.begin(), waiting.begin() + 2 * pairs);
    return videoEncoder::encode(codec, block, stream, file, packet, "the sound", error);
}

// `count` is in pairs, so twice as many floats are read. What does not fill a block waits for the
// next call: 1000 pairs in blocks of 960 leave 40.
bool soundTrack::add(const float* pairs, int count, std::string& error) {
    waiting.insert(waiting.end(), pairs, pairs + 2 * count);
    while (static_cast<int>(waiting.size() / 2) >= blockPairs)
        if (!encodeBlock(blockPairs, error)) return false;
    return true;
}

bool soundTrack::finish(std::string& error) {
    // The last block may be short: encoders take that at the end.
    if (!waiting.empty() && !encodeBlock(static_cast<int>(waiting.size() / 2), error)) return false;
    // A null frame tells the encoder that no more is coming, so it hands over what it still holds;
    // add() must not follow.
    return videoEncoder::encode(codec, nullptr, stream, file, packet, "the sound", error);
}
