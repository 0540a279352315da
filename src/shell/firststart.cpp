/*
 * Does the non-window work of a first start and decides its state in the constructor: fresh_
 * records whether the marker file exists, and due_ whether an administrator must still be made.
 * prepare() acts only on a fresh installation, writing the alias and the configuration record.
 * finish() removes the marker once an administrator exists and recreates the alias when it is
 * missing, fresh or not.
 */
#include "firststart.h"

#include "data/aliases.h"
#include "data/tablelocation.h"
#include "data/fieldnames.h"
#include "data/paths.h"
#include "data/table.h"
#include "roles.h"

#include <QDate>
#include <QFile>

namespace vordana::shell {
namespace {

const QString alias = QStringLiteral("lexhall");

} // namespace

FirstStart::FirstStart(const QString &root, data::Table &students, data::Table &teachers, data::Table &config)
    : root_(root),
      marker_(paths::find(paths::join(root, QStringLiteral("firststart.txt")))),
      fresh_(QFile::exists(marker_)),
      due_(fresh_ || !administratorExists(students, teachers)),
      students_(students),
      teachers_(teachers),
      config_(config)
{
}

void FirstStart::prepare()
{
    if (!fresh_)
        return;
    data::Aliases::instance().setParams(alias, {QStringLiteral("PATH=") + root_});
    data::Aliases::instance().setServer(alias, data::serverOfInstallation(root_));
    data::Aliases::instance().save();
    config_.edit();
    config_.setString(field::Root_Directory, root_);
    // root_ ends with a slash, so a root of /opt/x/ gives a results path of /opt/x/results.
    config_.setString(field::Results_Path, root_ + QStringLiteral("results"));
    // A valid date already stored is kept; only an empty or invalid one is set to today.
    if (!config_.asDate(field::Last_Update_Check).isValid())
        config_.setDate(field::Last_Update_Check, QDate::currentDate());
    config_.post();
}

void FirstStart::finish()
{
    if (fresh_ && administratorExists(students_, teachers_))
        QFile::remove(marker_);
    // Runs on every start, so a missing alias is recreated with this root and this installation's
    // server.
    if (!data::Aliases::instance().exists(alias)) {
        data::Aliases::instance().add(alias, root_, QStringLiteral("PARADOX"));
        data::Aliases::instance().setServer(alias, data::serverOfInstallation(root_));
    }
}

} // namespace vordana::shell
