// Video files through FFmpeg's libraries: the container, the picture stream, the sound track.
#include "videoEncoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <cstdint>
#include <cstring>

namespace {

// H.264 and VP9 at a quality where the game's thin lines and small text stay sharp, at a
// speed that makes a minute of game in well under a minute on one core.
void tune(AVCodecContext* codec, const std::string& name) {
    if (name == "libx264") {
        av_opt_set(codec->priv_data, "preset", "veryfast", 0);
        av_opt_set(codec->priv_data, "crf", "20", 0);
    } else if (name == "libvpx-vp9") {
        codec->bit_rate = 0;
        av_opt_set(codec->priv_data, "crf", "32", 0);
        av_opt_set(codec->priv_data, "deadline", "realtime", 0);
        av_opt_set(codec->priv_data, "cpu-used", "8", 0);
        av_opt_set(codec->priv_data, "row-mt", "1", 0);
    } else if (name == "ffv1") {
        // Every frame a key frame: a clip cut from it, or a player seeking in it, starts anywhere.
        codec->gop_size = 1;
        // The range coder: half the size of the default one for a sixth more time.
        av_opt_set_int(codec->priv_data, "coder", 1, 0);
    }
}

// GIF: a fixed palette of 6 reds, 7 greens and 6 blues (the eye tells greens apart best),
// the same for every frame, so that no colour flickers from one frame to the next.
const int reds = 6, greens = 7, blues = 6;

int level(int value, int steps) { return (value * (steps - 1) + 127) / 255; }

}  // namespace

videoEncoder::~videoEncoder() {
    // A file that was begun is closed as it is, so that its descriptor is not lost.
    if (file && file->pb) avio_closep(&file->pb);
    sws_freeContext(scaler);
    av_frame_free(&picture);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_free_context(file);
}

std::string videoEncoder::words(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = "";
    av_strerror(code, text, sizeof text);
    return text;
}

bool videoEncoder::fail(const std::string& what, int code) {
    error = what + (code < 0 ? " (" + words(code) + ")" : std::string());
    return false;
}

bool videoEncoder::open(const std::string& path, const videoFormat& format, int width, int height) {
    // What goes wrong is said in the launcher's one line; the libraries' own chatter (the
    // encoders' settings and statistics) is not for the player.
    av_log_set_level(AV_LOG_QUIET);
    // "file:" so that a name with a colon in it is never taken for another protocol.
    std::string url = "file:" + path;
    int result = avformat_alloc_output_context2(&file, nullptr, format.container.c_str(), url.c_str());
    if (result < 0 || !file) return fail("this FFmpeg cannot write " + format.container + " files", result);
    if (!openPicture(format, width, height)) return false;
    if (!format.audioCodec.empty() && !sound.open(file, format.audioCodec, 48000, error)) return false;
    result = avio_open(&file->pb, url.c_str(), AVIO_FLAG_WRITE);
    if (result < 0) return fail("cannot open " + path + " for writing", result);
    AVDictionary* options = nullptr;
    // An MP4 plays in a browser before it has all arrived: the index goes at the front.
    if (format.container == "mp4") av_dict_set(&options, "movflags", "+faststart", 0);
    result = avformat_write_header(file, &options);
    av_dict_free(&options);
    if (result < 0) return fail("cannot begin the video file", result);
    headerWritten = true;
    return true;
}

bool videoEncoder::openPicture(const videoFormat& format, int width, int height) {
    const AVCodec* found = avcodec_find_encoder_by_name(format.videoCodec.c_str());
    if (!found) return fail("this FFmpeg has no " + format.videoCodec + " encoder for " + format.extension + " files", 0);
    stream = avformat_new_stream(file, nullptr);
    codec = avcodec_alloc_context3(found);
    picture = av_frame_alloc();
    packet = av_packet_alloc();
    if (!stream || !codec || !picture || !packet) return fail("out of memory for the video", AVERROR(ENOMEM));
    paletted = format.paletted;
    // The game's pixels as the headless launcher lays them out: 0x00RRGGBB words, that is
    // blue, green, red, unused in memory. FFV1 keeps them so; the others take YUV 4:2:0,
    // and GIF its palette.
    AVPixelFormat layout = format.lossless ? AV_PIX_FMT_BGR0 : paletted ? AV_PIX_FMT_PAL8 : AV_PIX_FMT_YUV420P;
    copied = format.lossless;
    codec->width = width;
    codec->height = height;
    codec->pix_fmt = layout;
    int rate = framesPerSecond / format.updatesPerFrame;
    codec->time_base = AVRational{1, rate};
    codec->framerate = AVRational{rate, 1};
    if (layout == AV_PIX_FMT_YUV420P) {
        codec->colorspace = AVCOL_SPC_SMPTE170M;
        codec->color_primaries = AVCOL_PRI_SMPTE170M;
        codec->color_trc = AVCOL_TRC_SMPTE170M;
        codec->color_range = AVCOL_RANGE_MPEG;
    }
    tune(codec, format.videoCodec);
    if (file->oformat->flags & AVFMT_GLOBALHEADER) codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    int result = avcodec_open2(codec, found, nullptr);
    if (result < 0) return fail("cannot start the " + format.videoCodec + " encoder", result);
    result = avcodec_parameters_from_context(stream->codecpar, codec);
    if (result < 0) return fail("cannot describe the video stream", result);
    stream->time_base = codec->time_base;
    stream->avg_frame_rate = codec->framerate;
    stream->r_frame_rate = codec->framerate;
    picture->format = layout;
    picture->width = width;
    picture->height = height;
    result = av_frame_get_buffer(picture, 0);
    if (result < 0) return fail("out of memory for the video's frames", result);
    if (layout == AV_PIX_FMT_YUV420P) {
        scaler = sws_getContext(width, height, AV_PIX_FMT_BGR0, width, height, layout, SWS_BICUBIC | SWS_ACCURATE_RND,
                                nullptr, nullptr, nullptr);
        if (!scaler) return fail("cannot convert the game's pixels for " + format.videoCodec, 0);
    }
    return true;
}

void videoEncoder::fillPalette(BITMAP* frame) {
    uint32_t* palette = reinterpret_cast<uint32_t*>(picture->data[1]);
    for (int i = 0; i < 256; ++i) palette[i] = 0xff000000u;
    for (int r = 0; r < reds; ++r)
        for (int g = 0; g < greens; ++g)
            for (int b = 0; b < blues; ++b)
                palette[(r * greens + g) * blues + b] = 0xff000000u | (uint32_t(r * 255 / (reds - 1)) << 16) |
                                                        (uint32_t(g * 255 / (greens - 1)) << 8) |
                                                        uint32_t(b * 255 / (blues - 1));
    for (int y = 0; y < frame->h; ++y) {
        const uint32_t* from = reinterpret_cast<const uint32_t*>(frame->line[y]);
        uint8_t* to = picture->data[0] + static_cast<std::ptrdiff_t>(y) * picture->linesize[0];
        for (int x = 0; x < frame->w; ++x) {
            uint32_t c = from[x];
            int r = (c >> 16) & 0xff, g = (c >> 8) & 0xff, b = c & 0xff;
            to[x] = static_cast<uint8_t>((level(r, reds) * greens + level(g, greens)) * blues + level(b, blues));
        }
    }
}

bool videoEncoder::addFrame(BITMAP* frame) {
    if (!headerWritten || finished) return fail("the video file is not open", 0);
    if (frame->w != codec->width || frame->h != codec->height || bitmap_color_depth(frame) != 32)
        return fail("a frame of another size or depth than the video's", 0);
    int result = av_frame_make_writable(picture);
    if (result < 0) return fail("out of memory for a frame", result);
    if (paletted) {
        fillPalette(frame);
    } else if (copied) {
        for (int y = 0; y < frame->h; ++y)
            std::memcpy(picture->data[0] + static_cast<std::ptrdiff_t>(y) * picture->linesize[0], frame->line[y],
                        static_cast<std::size_t>(frame->w) * 4);
    } else {
        // A memory bitmap's rows follow one another; any other bitmap is gathered first.
        std::ptrdiff_t stride = frame->h > 1 ? frame->line[1] - frame->line[0] : frame->w * 4;
        bool together = stride >= frame->w * 4;
        for (int y = 1; together && y < frame->h; ++y) together = frame->line[y] == frame->line[0] + y * stride;
        const uint8_t* rows[1] = {frame->line[0]};
        if (!together) {
            stride = frame->w * 4;
            gathered.resize(static_cast<std::size_t>(stride) * frame->h);
            for (int y = 0; y < frame->h; ++y)
                std::memcpy(&gathered[static_cast<std::size_t>(y * stride)], frame->line[y], static_cast<std::size_t>(stride));
            rows[0] = gathered.data();
        }
        int strides[1] = {static_cast<int>(stride)};
        sws_scale(scaler, rows, strides, 0, frame->h, picture->data, picture->linesize);
    }
    picture->pts = frames++;
    return encode(codec, picture, stream, file, packet, "the video", error);
}

bool videoEncoder::addSound(const float* pairs, int count) {
    if (!sound.isOpen()) return true;
    return sound.add(pairs, count, error);
}

bool videoEncoder::encode(AVCodecContext* codec, AVFrame* frame, AVStream* stream, AVFormatContext* file,
                          AVPacket* packet, const char* what, std::string& error) {
    int result = avcodec_send_frame(codec, frame);
    if (result < 0) {
        error = std::string("cannot encode ") + what + " (" + words(result) + ")";
        return false;
    }
    for (;;) {
        result = avcodec_receive_packet(codec, packet);
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) return true;
        if (result < 0) {
            error = std::string("cannot encode ") + what + " (" + words(result) + ")";
            return false;
        }
        av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        result = av_interleaved_write_frame(file, packet);
        if (result < 0) {
            error = std::string("cannot write ") + what + " (" + words(result) + ")";
            return false;
        }
    }
}

bool videoEncoder::finish() {
    if (!headerWritten || finished) return fail("the video file is not open", 0);
    finished = true;
    if (!encode(codec, nullptr, stream, file, packet, "the video", error)) return false;
    if (sound.isOpen() && !sound.finish(error)) return false;
    int result = av_write_trailer(file);
    if (result < 0) return fail("cannot end the video file", result);
    // A write that failed on the way (a full disk) is remembered by the file and said here.
    if (file->pb->error < 0) return fail("cannot write the video file", file->pb->error);
    result = avio_closep(&file->pb);
    if (result < 0) return fail("cannot write the video file", result);
    return true;
}
