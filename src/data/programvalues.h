#pragma once

#include <QString>

namespace vordana {

// Values the whole program shares, set at start-up.
struct ProgramValues {
    QString rootDirectory;        // the executable's directory, with a trailing '/'
    bool startupComplete = false; // word and result tables follow only once set
    bool silentCreation = false;  // create a missing word table without asking

    static ProgramValues &instance();
};

inline ProgramValues &programValues()
{
    return ProgramValues::instance();
}

} // namespace vordana
