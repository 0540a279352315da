/*
 * Parses filter text by hand into field and value pairs, scanning once from left to right; any
 * text that does not fit the form ends in badFilter's Error.
 */
#include "filtertext.h"

#include "base/error.h"

namespace vordana::data {
namespace {

[[noreturn]] void badFilter(const QString &text)
{
    throw Error(QStringLiteral("The filter \"%1\" cannot be understood: write Field = 'value', "
                               "joined by AND.")
                    .arg(text));
}

} // namespace

QList<FilterTerm> parseFilterText(const QString &text)
{
    QList<FilterTerm> terms;
    int pos = 0;
    const int n = text.size();
    auto skipBlanks = [&] {
        while (pos < n && text[pos].isSpace())
            ++pos;
    };
    skipBlanks();
    // Empty or blank text gives no terms rather than an error.
    if (pos == n)
        return terms;
    for (;;) {
        int eq = text.indexOf(QLatin1Char('='), pos);
        if (eq < 0)
            badFilter(text);
        FilterTerm term;
        term.field = text.mid(pos, eq - pos).trimmed();
        pos = eq + 1;
        skipBlanks();
        if (term.field.isEmpty() || pos >= n || text[pos] != QLatin1Char('\''))
            badFilter(text);
        ++pos;
        for (;;) {
            if (pos >= n)
                badFilter(text);
            if (text[pos] == QLatin1Char('\'')) {
                // Two quotes in a row add one quote to the value, and the scan stays inside it; a
                // lone quote ends the value.
                if (pos + 1 < n && text[pos + 1] == QLatin1Char('\'')) {
                    term.value += QLatin1Char('\'');
                    pos += 2;
                    continue;
                }
                ++pos;
                break;
            }
            term.value += text[pos++];
        }
        terms << term;
        skipBlanks();
        if (pos == n)
            return terms;
        // AND must be followed by a blank, so "AND" at the very end of the text, or "ANDX", is
        // refused.
        if (text.mid(pos, 3).compare(QLatin1String("AND"), Qt::CaseInsensitive) != 0 || pos + 3 >= n ||
            !text[pos + 3].isSpace())
            badFilter(text);
        pos += 3;
        skipBlanks();
    }
}

} // namespace vordana::data
