#pragma once

#include "rosterplan.h"

#include <QDialog>

namespace vordana::people {

// Shows what importing a roster will do, every row it adds and every row it
// skips with the reasons, before anything is written. Accepted: add them.
class RosterPreview : public QDialog {
    Q_OBJECT
public:
    RosterPreview(const RosterPlan &plan, const QString &fileName, QWidget *parent = nullptr);

    // The listing as it is shown.
    static QString listing(const RosterPlan &plan);
};

} // namespace vordana::people
