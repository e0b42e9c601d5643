// bench-libs: net
// Frame encode and decode throughput (compression and cipher) against zlib and OpenSSL's RC4
// called directly on the same bytes (zlib's streams kept and reset between packets, as the codec
// keeps its own); messages per second through the dispatcher from the drain; and the round trip
// of a small message through the local game server on loopback. The comparisons (medians of
// repetitions when there are some) are printed after the runs.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/provider.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>
#include <random>
#include <thread>

#include "../tests/support/GameServerProcess.h"
#include "BenchMedians.h"
#include "engine/base/Log.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"
#include "net/FrameCodec.h"
#include "net/MsgHandlerBase.h"
#include "net/Net.h"
#include "net/PacketCodec.h"
#include "net/proto/LoginMessages.pb.h"
#include "net/protocol/MessageIds.h"
#include "support/BenchReport.h"
#include "support/TestRuntime.h"

namespace {

// The codec benchmarks and their baselines all use this key, so both sides run the same cipher
// over the same kind of data. Senders and receivers each keep a running key stream: encoding lets
// it run on from packet to packet, while decoding has to start again from the key whenever it goes
// back to the first prepared frame. The baselines take the key length from this vector.
const std::vector<uint8_t> kKey = {1, 2, 3, 4, 5, 6, 7, 8};

// A packet like the game's sync messages: a header, then many small tagged varints.
std::vector<uint8_t> GamePacket(size_t size) {
    // The generator has a fixed seed, so equal sizes give equal bytes in every benchmark, and the
    // codec and its baseline compress the same input.
    std::vector<uint8_t> p = {103, 0, 1, 0, 1, 0};
    std::mt19937 rng(7);
    while (p.size() < size) {
        // Initialisers in braces are evaluated left to right, so the order of the rng() calls is
        // fixed. The byte with 0x80 set continues into the next one, which makes a two-byte
        // varint: 0x85 then 0x02 is 5 + 2 * 128 = 261.
        const uint8_t entry[] = {0x0a,
                                 0x06,
                                 0x08,
                                 static_cast<uint8_t>(rng() % 128),
                                 0x10,
                                 static_cast<uint8_t>(0x80 | rng() % 128),
                                 static_cast<uint8_t>(rng() % 4),
                                 0x00};
        p.insert(p.end(), entry, entry + sizeof entry);
    }
    // Entries are 8 bytes after a 6-byte header, so the loop usually overshoots. For 256 it goes
    // from 254 to 262 bytes, and the cut leaves 2 bytes of the last entry.
    p.resize(size);
    return p;
}

// RC4 straight from OpenSSL's legacy provider, for the baselines.
struct RawRc4 {
    RawRc4() {
        // A library context of its own keeps the legacy provider, which RC4 needs, out of the
        // process's default context.
        context = OSSL_LIB_CTX_new();
        legacy = OSSL_PROVIDER_load(context, "legacy");
        cipher = EVP_CIPHER_fetch(context, "RC4", nullptr);
        ctx = EVP_CIPHER_CTX_new();
        Key();
    }
    ~RawRc4() {
        // Released in the reverse order of creation: the cipher comes from the provider, and both
        // belong to the library context, which therefore goes last.
        EVP_CIPHER_CTX_free(ctx);
        EVP_CIPHER_free(cipher);
        if (legacy) OSSL_PROVIDER_unload(legacy);
        OSSL_LIB_CTX_free(context);
    }
    // Starts the key stream from its beginning, also on a context already in use. The cipher is
    // set first without a key, because the length must be in place before the key is read: RC4's
    // default is 16 bytes and kKey has 8.
    void Key() {
        EVP_CipherInit_ex2(ctx, cipher, nullptr, nullptr, 1, nullptr);
        EVP_CIPHER_CTX_set_key_length(ctx, static_cast<int>(kKey.size()));
        EVP_CipherInit_ex2(ctx, nullptr, kKey.data(), nullptr, 1, nullptr);
    }
    // Each call goes on in the key stream where the last one stopped, so buffers must come in the
    // order they were enciphered. RC4 is its own inverse, so this both enciphers and deciphers,
    // and in and out may be the same buffer.
    void Apply(const uint8_t* in, uint8_t* out, size_t n) {
        int written = 0;
        EVP_CipherUpdate(ctx, out, &written, in, static_cast<int>(n));
    }
    OSSL_LIB_CTX* context = nullptr;
    OSSL_PROVIDER* legacy = nullptr;
    EVP_CIPHER* cipher = nullptr;
    EVP_CIPHER_CTX* ctx = nullptr;
};

void BM_FrameEncode(benchmark::State& state) {
    const auto packet = GamePacket(static_cast<size_t>(state.range(0)));
    PacketCodec codec;
    codec.SetKey(kKey);
    std::vector<uint8_t> out;
    for (auto _ : state) {
        // Clearing keeps the capacity, so after the first iterations the loop no longer pays for
        // growing the buffer.
        out.clear();
        frame::Encode(packet, true, &codec.SendStream(), out);
        benchmark::DoNotOptimize(out.data());
    }
    // The rate counts packet bytes before compression, as the other codec benchmarks do. Counting
    // compressed bytes on one side would make the ratios printed by main meaningless.
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// zlib's compressor and decompressor, each made once and reset before every packet.
struct KeptDeflate {
    KeptDeflate() { deflateInit(&z, Z_DEFAULT_COMPRESSION); }
    ~KeptDeflate() { deflateEnd(&z); }
    // The zeroed stream matters: the init calls read the allocator fields, and null there selects
    // zlib's default allocators.
    z_stream z{};
};
struct KeptInflate {
    KeptInflate() { inflateInit(&z); }
    ~KeptInflate() { inflateEnd(&z); }
    z_stream z{};
};

void BM_ZlibRc4Encode(benchmark::State& state) {
    const auto packet = GamePacket(static_cast<size_t>(state.range(0)));
    RawRc4 rc4;
    KeptDeflate deflater;
    // deflateBound gives the largest compressed size for this input, so a single deflate call with
    // Z_FINISH has room to end the stream.
    std::vector<uint8_t> out(deflateBound(&deflater.z, static_cast<uLong>(packet.size())));
    for (auto _ : state) {
        z_stream& z = deflater.z;
        deflateReset(&z);
        z.next_in = const_cast<Bytef*>(packet.data());
        z.avail_in = static_cast<uInt>(packet.size());
        z.next_out = out.data();
        z.avail_out = static_cast<uInt>(out.size());
        if (deflate(&z, Z_FINISH) != Z_STREAM_END) state.SkipWithError("deflate failed");
        // avail_out counts down as output is written, so the difference is the compressed size,
        // and only those bytes are enciphered.
        const size_t n = out.size() - z.avail_out;
        rc4.Apply(out.data(), out.data(), n);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// A ring of frames enciphered in one stream; the receiver is keyed afresh when the ring wraps.
struct FrameRing {
    explicit FrameRing(size_t packetSize) : packet(GamePacket(packetSize)) {
        PacketCodec sender;
        sender.SetKey(kKey);
        // One sender enciphers all 256 frames, so the same packet gives different bytes in each. A
        // frame can be deciphered only after those before it, from a freshly set key.
        for (size_t i = 0; i < 256; ++i) {
            std::vector<uint8_t> f;
            frame::Encode(packet, true, &sender.SendStream(), f);
            frames.push_back(std::move(f));
        }
    }
    std::vector<uint8_t> packet;
    std::vector<std::vector<uint8_t>> frames;
};

void BM_FrameDecode(benchmark::State& state) {
    FrameRing ring(static_cast<size_t>(state.range(0)));
    PacketCodec receiver;
    receiver.SetKey(kKey);
    frame::Decoder decoder;
    std::vector<uint8_t> buffer;
    size_t at = 0, packets = 0;
    // Only packets of the original size are counted, so the check after the loop catches lost,
    // extra or wrongly sized packets: one per iteration is expected.
    const frame::Decoder::Sink sink = [&](std::vector<uint8_t>&& p) {
        packets += p.size() == ring.packet.size();
        benchmark::DoNotOptimize(p.data());
    };
    for (auto _ : state) {
        // After the last frame the receiver's key stream is 256 frames along, while frame 0 needs
        // its beginning. Setting the key again lines them up, outside the timed part. The decoder
        // can stay as it is, since the ring holds whole frames.
        if (at == ring.frames.size()) {
            state.PauseTiming();
            receiver.SetKey(kKey);
            at = 0;
            state.ResumeTiming();
        }
        buffer = ring.frames[at++];  // the reader deciphers its own read buffer in place
        decoder.Feed(buffer, &receiver.ReceiveStream(), sink);
    }
    if (packets != static_cast<size_t>(state.iterations())) state.SkipWithError("frames did not decode");
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_ZlibRc4Decode(benchmark::State& state) {
    FrameRing ring(static_cast<size_t>(state.range(0)));
    RawRc4 rc4;
    KeptInflate inflater;
    std::vector<uint8_t> plain(ring.frames[0].size());
    std::vector<uint8_t> out(ring.packet.size() + 64);
    size_t at = 0;
    for (auto _ : state) {
        if (at == ring.frames.size()) {
            state.PauseTiming();
            rc4.Key();
            at = 0;
            state.ResumeTiming();
        }
        const auto& f = ring.frames[at++];
        plain.resize(f.size());
        // The whole frame is deciphered, including the 4 bytes ahead of the compressed data: they
        // use up key stream too, and leaving them out would shift everything after them.
        rc4.Apply(f.data(), plain.data(), f.size());
        z_stream& z = inflater.z;
        inflateReset(&z);
        z.next_in = plain.data() + 4;
        z.avail_in = static_cast<uInt>(plain.size() - 4);
        z.next_out = out.data();
        z.avail_out = static_cast<uInt>(out.size());
        // inflate also verifies the checksum at the end of a zlib stream, so a key stream out of
        // step shows up here as an error instead of a good time.
        if (inflate(&z, Z_FINISH) != Z_STREAM_END) state.SkipWithError("inflate failed");
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// A connection that hands the drain prepared packets.
class QueueConnection : public NetConnection {
  public:
    const std::string& Host() const override { return host_; }
    int32_t Port() const override { return 0; }
    void SetKey(std::span<const uint8_t>) override {}
    // The connect is already complete when returned, so opening waits for no network.
    std::shared_ptr<PendingConnect> BeginConnect() override {
        auto p = std::make_shared<PendingConnect>();
        p->Complete();
        return p;
    }
    bool IsConnected() const override { return true; }
    void Send(std::span<const uint8_t>) override {}
    // Packets are moved out, so a drained queue is empty and has to be filled again before the
    // next measurement. An empty queue gives nullopt.
    std::optional<std::vector<uint8_t>> TryDequeue() override {
        if (queue.empty()) return std::nullopt;
        auto p = std::move(queue.front());
        queue.pop_front();
        return p;
    }
    void Close() override {}
    std::deque<std::vector<uint8_t>> queue;

  private:
    std::string host_ = "bench";
};

struct Counter : MsgHandlerBase {
    Counter() : MsgHandlerBase(4242) {}
    void Handle(std::span<const uint8_t> body) override { bytes += body.size(); }
    size_t bytes = 0;
};

void BM_DispatchFromDrain(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    testing_support::TestRuntime rt;
    Net* net = engine::SceneObject::Create("Net")->Add<Net>();
    std::shared_ptr<QueueConnection> connection;
    // The factory keeps a second reference to the connection it hands to Net, which lets the loop
    // below fill the queue that Net drains.
    net->SetConnectionFactory([&](const std::string&, int32_t, bool) {
        connection = std::make_shared<QueueConnection>();
        return connection;
    });
    auto h = net->StartRoutine(net->Open("bench", 1));
    // The opening routine gets a frame to run, since the loop uses the connection that the factory
    // makes.
    rt.Frame();
    Counter counter;
    constexpr int kBatch = 1000;
    std::vector<std::vector<uint8_t>> batch;
    for (int i = 0; i < kBatch; ++i)
        batch.push_back(
            Packet(PacketHeader(4242, static_cast<uint16_t>(i), 0), {0x08, 0x01, 0x12, 0x02, 'o', 'k'})
                .ToBytes());
    for (auto _ : state) {
        state.PauseTiming();
        // Copying 1000 packets is left out of the time. The rate below counts the full batch for
        // each OnUpdate.
        connection->queue.assign(batch.begin(), batch.end());
        state.ResumeTiming();
        net->OnUpdate();
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
    engine::Log::SetConsoleEnabled(true);
}

// GAMESERVER wins when set. Otherwise the path is taken from the running binary, two levels up:
// /b/bench/x gives /b/tools/gameserver/gameserver. If the link cannot be read the result is a
// relative path, and the caller checks that the file exists.
std::string GameServerPath() {
    if (const char* env = std::getenv("GAMESERVER")) return env;
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (self.parent_path().parent_path() / "tools/gameserver/gameserver").string();
}

struct Replies : MsgHandlerBase {
    Replies() : MsgHandlerBase(MsgId::Heartbeat) {}
    void Handle(std::span<const uint8_t>) override { ++count; }
    int count = 0;
};

void BM_LoopbackRoundTrip(benchmark::State& state) {
    const std::string path = GameServerPath();
    if (!std::filesystem::exists(path)) {
        state.SkipWithError(("no game server at " + path + " (set GAMESERVER)").c_str());
        return;
    }
    engine::Log::SetConsoleEnabled(false);
    GameServerProcess server;
    if (!server.Start({}, 0, path)) {
        state.SkipWithError("the game server did not start");
        return;
    }
    engine::Runtime rt;
    Net* net = engine::SceneObject::Create("Net")->Add<Net>();
    auto open = net->StartRoutine(net->Open("127.0.0.1", server.Port()));
    // Opening advances only while frames run. The loop gives it up to 2000 frames with a sleep of
    // at least 1 ms each, so about two seconds or more before the check below gives up.
    for (int i = 0; i < 2000 && open.Running(); ++i) {
        rt.RunFrame(0.001f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!net->Connected()) {
        state.SkipWithError("no connection to the game server");
        return;
    }
    Replies replies;
    const MsgHeartbeat heartbeat;
    for (auto _ : state) {
        // The count is read before sending, so a reply handled in the first update is still seen
        // as new. One message is in flight at a time, and the wait polls without sleeping because
        // a sleep would be added to the measured round trip.
        const int before = replies.count;
        net->Send(MsgId::Heartbeat, heartbeat, false);
        while (replies.count == before)
            net->OnUpdate();
    }
    state.SetItemsProcessed(state.iterations());
    net->Close();
    engine::Log::SetConsoleEnabled(true);
}

BENCHMARK(BM_FrameEncode)->Arg(256)->Arg(4096)->Arg(16384)->Arg(60000);
BENCHMARK(BM_ZlibRc4Encode)->Arg(256)->Arg(4096)->Arg(16384)->Arg(60000);
BENCHMARK(BM_FrameDecode)->Arg(256)->Arg(4096)->Arg(16384)->Arg(60000);
BENCHMARK(BM_ZlibRc4Decode)->Arg(256)->Arg(4096)->Arg(16384)->Arg(60000);
BENCHMARK(BM_DispatchFromDrain);
// Part of each round trip is spent in the server process, which this process's CPU time does not
// include, so wall-clock time is used.
BENCHMARK(BM_LoopbackRoundTrip)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return bench_report::Main<MedianTimes>(argc, argv, [&](MedianTimes& collector, std::FILE* out) {
        std::fprintf(out,
                     "\nFrame codec against zlib + RC4 called directly (MB/s of packet bytes; goal 0.8x):\n");
        for (const char* kind : {"Encode", "Decode"})
            for (int size : {256, 4096, 16384, 60000}) {
                // These names must match the registered ones, such as BM_FrameEncode/256, so a
                // size added to the registrations needs adding to this list too.
                const std::string ours = std::string("BM_Frame") + kind + "/" + std::to_string(size);
                const std::string base = std::string("BM_ZlibRc4") + kind + "/" + std::to_string(size);
                const double a = collector.Counter(ours, "bytes_per_second") / 1e6;
                const double b = collector.Counter(base, "bytes_per_second") / 1e6;
                // A row needs a positive rate on both sides, which also keeps the ratio from
                // dividing by zero.
                if (a <= 0 || b <= 0) continue;
                // Above 1 the codec is faster than the direct calls: 400 MB/s against 500 prints
                // 0.80x, just at the goal.
                std::fprintf(out, "  %s %6d bytes: frame %8.1f  direct %8.1f  ratio %.2fx\n", kind, size, a,
                             b, a / b);
            }
    });
}
