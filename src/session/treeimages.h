#pragma once

#include <QIcon>
#include <QPixmap>

namespace vordana::session {

// The pictures of the lesson tree's nodes, in the order of its image list.
enum class TreeImage { Course, Lesson, SelectedLesson };

QPixmap drawTreeImage(TreeImage image, int size);

// A course node's icon: a closed book.
QIcon courseIcon(int size);
// A lesson node's icon: a page, highlighted while the node is selected.
QIcon lessonIcon(int size);

} // namespace vordana::session
