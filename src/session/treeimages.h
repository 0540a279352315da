#pragma once

#include <QIcon>

// The pictures of the lesson tree's nodes, drawn at the size asked for.
namespace vordana::session {

// A course node's icon: a closed book.
QIcon courseIcon(int size);
// A lesson node's icon: a page, highlighted while the node is selected.
QIcon lessonIcon(int size);

} // namespace vordana::session
