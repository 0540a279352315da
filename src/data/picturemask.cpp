#include "picturemask.h"

#include <functional>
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

using Cont = std::function<bool(int)>;

bool matchSeq(const Seq &seq, size_t i, const QString &v, int pos, const Cont &done);

bool matchItem(const Item &item, const QString &v, int pos, const Cont &next)
{
    auto one = [&](auto accepts) { return pos < v.size() && accepts(v[pos]) && next(pos + 1); };
    switch (item.kind) {
    case Item::Digit: return one([](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
    case Item::Letter: return one([](QChar c) { return c.isLetter(); });
    case Item::Any: return one([](QChar) { return true; });
    case Item::Literal: return one([&](QChar c) { return c == item.literal; });
    case Item::Optional:
        return matchSeq(item.parts[0], 0, v, pos, next) || next(pos);
    case Item::Alternatives:
        for (const Seq &alt : item.parts)
            if (matchSeq(alt, 0, v, pos, next))
                return true;
        return false;
    }
    return false;
}

bool matchSeq(const Seq &seq, size_t i, const QString &v, int pos, const Cont &done)
{
    if (i == seq.size())
        return done(pos);
    return matchItem(seq[i], v, pos, [&](int p) { return matchSeq(seq, i + 1, v, p, done); });
}

} // namespace

bool fitsPictureMask(const QString &value, const QString &mask)
{
    Parser parser(mask);
    Seq seq = parser.sequence(QString());
    return matchSeq(seq, 0, value, 0, [&](int pos) { return pos == value.size(); });
}

} // namespace vordana::data
