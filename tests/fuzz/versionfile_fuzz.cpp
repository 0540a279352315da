// The version file read from the vendor's server: its lines, the signed
// announcement among them (checked under a fixed key), and the version number.
#include "fuzzsupport.h"

#include "update/versionfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto file = vordana::update::readVersionFile(vordana::fuzz::bytes(data, size));
    if (file) {
        file->shownLines();
        vordana::update::versionNumber(file->version, QLatin1Char('.'));
        vordana::update::versionNumber(file->version, QLatin1Char(','));
        vordana::update::readAnnouncement(file->announcement);
        vordana::update::verifiedAnnouncement(*file, QString(64, QLatin1Char('a')));
    }
    return 0;
}
