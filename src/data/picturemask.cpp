#include "picturemask.h"

#include <memory>
#include <vector>

namespace vordana::data {
namespace {

struct Item;
using Seq = std::vector<Item>;

struct Item {
    enum Kind { Digit, Letter, Any, Literal, Optional, Alternatives } kind;
    QChar literal;
    std::vector<Seq> parts; // one sequence for Optional, several for Alternatives
};

class Parser {
public:
    explicit Parser(const QString &mask) : mask_(mask) {}

    // Parses until one of the stop characters (not consumed) or the end.
    Seq sequence(const QString &stops)
    {
        Seq seq;
        while (pos_ < mask_.size() && !stops.contains(mask_[pos_])) {
            QChar c = mask_[pos_++];
            if (c == QLatin1Char('#')) {
                seq.push_back({Item::Digit, {}, {}});
            } else if (c == QLatin1Char('?')) {
                seq.push_back({Item::Letter, {}, {}});
            } else if (c == QLatin1Char('@')) {
                seq.push_back({Item::Any, {}, {}});
            } else if (c == QLatin1Char(';') && pos_ < mask_.size()) {
                seq.push_back({Item::Literal, mask_[pos_++], {}});
            } else if (c == QLatin1Char('[')) {
                Seq inner = sequence(QStringLiteral("]"));
                ++pos_;
                seq.push_back({Item::Optional, {}, {inner}});
            } else if (c == QLatin1Char('{')) {
                Item alt{Item::Alternatives, {}, {}};
                for (;;) {
                    alt.parts.push_back(sequence(QStringLiteral(",}")));
                    if (pos_ >= mask_.size() || mask_[pos_++] == QLatin1Char('}'))
                        break;
                }
                seq.push_back(alt);
            } else {
                seq.push_back({Item::Literal, c, {}});
            }
        }
        return seq;
    }

private:
    const QString &mask_;
    int pos_ = 0;
};

// The places in the value (0 to its length) a part of the mask may start
// or end at. Every part is matched from all its possible starts at once, so
// a mask is read once over the value however many ways lead through it.
using Places = std::vector<bool>;

Places matchSeq(const Seq &seq, const QString &v, Places from);

Places matchItem(const Item &item, const QString &v, const Places &from)
{
    Places to(from.size(), false);
    auto one = [&](auto accepts) {
        for (qsizetype p = 0; p < v.size(); ++p)
            if (from[p] && accepts(v[p]))
                to[p + 1] = true;
    };
    switch (item.kind) {
    case Item::Digit: one([](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }); break;
    case Item::Letter: one([](QChar c) { return c.isLetter(); }); break;
    case Item::Any: one([](QChar) { return true; }); break;
    case Item::Literal: one([&](QChar c) { return c == item.literal; }); break;
    case Item::Optional:
        to = matchSeq(item.parts[0], v, from);
        for (size_t p = 0; p < to.size(); ++p)
            to[p] = to[p] || from[p];
        break;
    case Item::Alternatives:
        for (const Seq &alt : item.parts) {
            const Places ends = matchSeq(alt, v, from);
            for (size_t p = 0; p < to.size(); ++p)
                to[p] = to[p] || ends[p];
        }
        break;
    }
    return to;
}

Places matchSeq(const Seq &seq, const QString &v, Places from)
{
    for (const Item &item : seq)
        from = matchItem(item, v, from);
    return from;
}

} // namespace

bool fitsPictureMask(const QString &value, const QString &mask)
{
    Parser parser(mask);
    Seq seq = parser.sequence(QString());
    Places start(value.size() + 1, false);
    start[0] = true;
    return matchSeq(seq, value, start).back();
}

} // namespace vordana::data
