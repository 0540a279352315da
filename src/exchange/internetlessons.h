#pragma once

namespace vordana::exchange {

class ImportExportWindow;

// What the Internet tab's buttons do: fetch lessons from the vendor's
// catalogue and send the exported package to the vendor. The import/export
// window disables the button while its work runs.
class InternetLessons {
public:
    virtual ~InternetLessons() = default;
    virtual void fetchLessons(ImportExportWindow &window) = 0;
    virtual void sendLessons(ImportExportWindow &window) = 0;
};

} // namespace vordana::exchange
