// The version announcement read from the vendor's server, and the version
// number read from it.
#include "fuzzsupport.h"

#include "update/versionfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto file = vordana::update::readVersionFile(vordana::fuzz::bytes(data, size));
    if (file) {
        file->shownLines();
        vordana::update::versionNumber(file->version, QLatin1Char('.'));
        vordana::update::versionNumber(file->version, QLatin1Char(','));
    }
    return 0;
}
