// The codecs against their peers on one 64 MB buffer: MD5 against OpenSSL,
// CRC-32 against zlib, base64 against OpenSSL's EVP_EncodeBlock, and
// MurmurHash3 with xxHash's XXH3 as the speed reference. Throughput is
// reported in bytes per second of input.
#include <benchmark/benchmark.h>

#include <openssl/evp.h>
#include <openssl/md5.h>
#include <xxhash.h>
#include <zlib.h>

#include <random>
#include <string>
#include <vector>

#include <tresk/core/codecs/Base64.h>
#include <tresk/core/codecs/Crc32Checksum.h>
#include <tresk/core/codecs/Md5.h>
#include <tresk/core/codecs/MurmurHash3.h>

namespace {

// Each codec and its peer read the same pseudo-random buffer, so the two rates of a pair can be
// set side by side. Buffer() is called before the timed loop, which keeps the filling out of the
// measurement. Results pass through DoNotOptimize, since the compiler could otherwise drop work
// whose result nobody uses. Report then turns the number of rounds into bytes; 64u << 20 is
// 67,108,864 bytes a round.
constexpr std::size_t kSize = 64u << 20;

const std::vector<unsigned char>& Buffer() {
    static const std::vector<unsigned char> buffer = [] {
        std::vector<unsigned char> bytes(kSize);
        // The fixed seed gives the same bytes in each run, so rates from different runs rest on
        // the same input.
        std::mt19937_64 generator(20240307);
        for (auto& byte : bytes) byte = static_cast<unsigned char>(generator());
        return bytes;
    }();
    return buffer;
}

// Called after the loop, when iterations() holds the rounds that were run. A hundred rounds
// already make 6,710,886,400 bytes, more than 32 bits can hold.
void Report(benchmark::State& state) { state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize)); }

// OpenSSL 3 keeps MD5() for this use; the low-level interface is deprecated.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
void BM_Md5_OpenSSL(benchmark::State& state) {
    const auto& buffer = Buffer();
    unsigned char digest[MD5_DIGEST_LENGTH];
    for (auto _ : state) {
        MD5(buffer.data(), buffer.size(), digest);
        benchmark::DoNotOptimize(digest);
    }
    Report(state);
}
#pragma GCC diagnostic pop

void BM_Md5_Tresk(benchmark::State& state) {
    const auto& buffer = Buffer();
    for (auto _ : state) benchmark::DoNotOptimize(tresk::codecs::Md5::Of(buffer.data(), buffer.size()));
    Report(state);
}

void BM_Crc32_Zlib(benchmark::State& state) {
    const auto& buffer = Buffer();
    // zlib takes the length as a 32-bit uInt, which the buffer's size fits; 0 is the start value
    // of a new checksum.
    for (auto _ : state) benchmark::DoNotOptimize(crc32(0, buffer.data(), static_cast<uInt>(buffer.size())));
    Report(state);
}

void BM_Crc32_Tresk(benchmark::State& state) {
    const auto& buffer = Buffer();
    for (auto _ : state) benchmark::DoNotOptimize(tresk::codecs::Crc32(0, buffer.data(), buffer.size()));
    Report(state);
}

// The input is cut to a multiple of 3 bytes, where EVP_EncodeBlock and ours
// write the same text.
constexpr int kBase64Input = static_cast<int>(kSize / 3 * 3);

void BM_Base64_OpenSSL(benchmark::State& state) {
    const auto& buffer = Buffer();
    // EVP_EncodeBlock writes 4 characters for 3 bytes and then a NUL: 67,108,863 bytes of input
    // become 89,478,484 characters.
    std::string out(static_cast<std::size_t>(base64::encode_get_length(kBase64Input)), '\0');
    for (auto _ : state) {
        benchmark::DoNotOptimize(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), buffer.data(), kBase64Input));
        // DoNotOptimize sees only the returned length. ClobberMemory makes the text in out count
        // as used, so its writes stay.
        benchmark::ClobberMemory();
    }
    Report(state);
}

void BM_Base64_Tresk(benchmark::State& state) {
    const auto& buffer = Buffer();
    std::string out(static_cast<std::size_t>(base64::encode_get_length(kBase64Input)), '\0');
    for (auto _ : state) {
        benchmark::DoNotOptimize(base64::encode(buffer.data(), kBase64Input, out.data()));
        benchmark::ClobberMemory();
    }
    Report(state);
}

void BM_Murmur3_XXH3(benchmark::State& state) {
    const auto& buffer = Buffer();
    // XXH3 gives a 64-bit hash by another algorithm, so only the speeds can be compared, not the
    // values.
    for (auto _ : state) benchmark::DoNotOptimize(XXH3_64bits_withSeed(buffer.data(), buffer.size(), 897345));
    Report(state);
}

void BM_Murmur3_Tresk(benchmark::State& state) {
    const auto& buffer = Buffer();
    for (auto _ : state) benchmark::DoNotOptimize(tresk::codecs::MurmurHash3x86_32(buffer.data(), buffer.size(), 897345));
    Report(state);
}

BENCHMARK(BM_Md5_Tresk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Md5_OpenSSL)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Crc32_Tresk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Crc32_Zlib)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Base64_Tresk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Base64_OpenSSL)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Murmur3_Tresk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Murmur3_XXH3)->Unit(benchmark::kMillisecond);

}  // namespace
