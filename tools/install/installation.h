#pragma once

#include <QString>

#include <functional>

namespace vordana::install {

// Receives one line for each step, so a person sees what is happening.
using Progress = std::function<void(const QString &)>;

// Whether the directory already holds an installation: any of the tables
// that lie in an installation's root directory, whatever its letter case.
bool holdsInstallation(const QString &dir);

// Lays out a complete fresh installation in root, which exists: the tables
// with their first records, pictures, sounds, help pages, the sample course
// and the first-start marker, and the program vordana with its sound module
// when programDir holds them. Throws vordana::Error when a step fails.
void layOutInstallation(const QString &root, const QString &programDir, const Progress &progress);

} // namespace vordana::install
