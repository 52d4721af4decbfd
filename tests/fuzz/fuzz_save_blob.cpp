// libFuzzer target: any bytes as the stored save blob.
#include <cstdio>
#include <cstdlib>

#include "save_oracles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string failure =
        save_oracles::CheckSaveBlob(std::string(reinterpret_cast<const char*>(data), size));
    if (!failure.empty()) {
        std::fprintf(stderr, "save blob oracle: %s\n", failure.c_str());
        std::abort();
    }
    return 0;
}
