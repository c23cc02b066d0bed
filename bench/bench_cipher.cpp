// The field cipher against OpenSSL's Blowfish, side by side in one run:
//   build/bench/bench_cipher
// prints each benchmark and then the ratios ours / OpenSSL for the key schedule and the block.

#include "bench_ratio.h"
#include "cipher/CodePage.h"
#include "cipher/basBlowfish.h"
#include "cipher/basBlowfishFns.h"

#include <benchmark/benchmark.h>
#include <openssl/blowfish.h>

namespace {

const QByteArray Key16("aB3dE5fG7hJ9kL1m");

void SetKey_Cofferly(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(BlowfishSetKey(Key16));
}
BENCHMARK(SetKey_Cofferly);

void SetKey_OpenSSL(benchmark::State& state) {
    BF_KEY schedule;
    for (auto _ : state) {
        BF_set_key(&schedule, int(Key16.size()),
                   reinterpret_cast<const unsigned char*>(Key16.data()));
        benchmark::DoNotOptimize(schedule);
    }
}
BENCHMARK(SetKey_OpenSSL);

void Block_Cofferly(benchmark::State& state) {
    benchmark::DoNotOptimize(BlowfishSetKey(Key16));
    std::uint8_t block[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    for (auto _ : state) {
        EncryptBlockBytes(block);
        benchmark::DoNotOptimize(block);
    }
}
BENCHMARK(Block_Cofferly);

void Block_OpenSSL(benchmark::State& state) {
    BF_KEY schedule;
    BF_set_key(&schedule, int(Key16.size()), reinterpret_cast<const unsigned char*>(Key16.data()));
    unsigned char block[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    for (auto _ : state) {
        BF_ecb_encrypt(block, block, &schedule, BF_ENCRYPT);
        benchmark::DoNotOptimize(block);
    }
}
BENCHMARK(Block_OpenSSL);

// A save of one field: key string, key bytes, key set, a 20-character text encrypted.
void FieldSave(benchmark::State& state) {
    const CodePage codePage = CodePage::windows1252();
    const QString plain = QStringLiteral("correct-horse-batter");
    for (auto _ : state) {
        const QByteArray key = TextToKeyBytes(randomKeyString(), codePage);
        benchmark::DoNotOptimize(BlowfishSetKey(key));
        benchmark::DoNotOptimize(EncryptText(plain, codePage));
    }
}
BENCHMARK(FieldSave);

// A view of one field: key set, stored text decrypted.
void FieldView(benchmark::State& state) {
    const CodePage codePage = CodePage::windows1252();
    benchmark::DoNotOptimize(BlowfishSetKey(Key16));
    const QString stored = EncryptText(QStringLiteral("correct-horse-batter"), codePage);
    for (auto _ : state) {
        benchmark::DoNotOptimize(BlowfishSetKey(Key16));
        benchmark::DoNotOptimize(DecryptText(stored, codePage));
    }
}
BENCHMARK(FieldView);

} // namespace

int main(int argc, char** argv) {
    return runWithRatios(argc, argv,
                         {{"key schedule", "SetKey_Cofferly", "SetKey_OpenSSL"},
                          {"one block", "Block_Cofferly", "Block_OpenSSL"}});
}
