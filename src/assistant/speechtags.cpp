#include "speechtags.h"

#include <QRegularExpression>

namespace vordana::assistant {

SpeechText splitSpeechTags(const QString &text)
{
    static const QRegularExpression mapTag(QStringLiteral(R"re(\\[Mm]ap="([^"]*)"="([^"]*)"\\)re"));
    SpeechText out;
    qsizetype from = 0;
    for (auto it = mapTag.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString before = text.mid(from, m.capturedStart() - from);
        out.spoken += before + m.captured(1);
        out.shown += before + m.captured(2);
        from = m.capturedEnd();
    }
    out.spoken += text.mid(from);
    out.shown += text.mid(from);
    return out;
}

} // namespace vordana::assistant
