/*
 * Formats numbers for display, either from a pattern of digit placeholders or, when isGeneral()
 * holds, in a general form. Both paths first turn the magnitude into at most 15 significant
 * decimal digits with toDecimal, then cut and round that digit string with splitRounded. Rounding
 * therefore works on decimal digits and never on the binary double. Group separator, decimal point
 * and minus sign come from the given locale, and NaN and infinities get fixed texts.
 */
#include "data/DisplayFormat.h"

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace custos::data {

namespace {

constexpr int kSignificantDigits = 15;

// |value| to 15 significant digits: value = 0.digits × 10^pointPosition, digits without
// trailing zeros (empty for zero). Rounding to 15 digits first makes 2.675 read as 2.675 and
// not as the binary neighbour 2.67499999..., so the shown digit rounds as the user expects.
struct Decimal
{
    std::string digits;
    int pointPosition = 0;
};

// Example: 1234.5 prints as "1.23450000000000e+03", which gives digits "12345" after trailing
// zeros are dropped, and pointPosition 3 + 1 = 4, so 0.12345 × 10^4.
Decimal toDecimal(double magnitude)
{
    Decimal d;
    if (magnitude == 0.0)
        return d;
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                   std::chars_format::scientific, kSignificantDigits - 1)
                         .ptr;
    const std::string_view text(buffer, std::size_t(end - buffer)); // d.ddddddddddddddde±XX
    const auto e = text.find('e');
    // The digit before the point and the 14 after it (skipping the point at index 1) form the 15
    // significant digits.
    d.digits.push_back(text[0]);
    d.digits.append(text.substr(2, e - 2));
    std::string_view exponentText = text.substr(e + 1);
    const bool negativeExponent = exponentText.front() == '-';
    exponentText.remove_prefix(1);
    int exponent = 0;
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    d.pointPosition = (negativeExponent ? -exponent : exponent) + 1;
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    return d;
}

// Integer and fraction digits of d, the fraction cut at maxDecimals, rounding half away from
// zero (d is a magnitude, so rounding up is away from zero).
void splitRounded(const Decimal& d, int maxDecimals, std::string& integerDigits,
                  std::string& fractionDigits)
{
    int integerLength = std::max(d.pointPosition, 0);
    std::string all;
    // A negative pointPosition means leading fraction zeros: 0.00123 is digits "123" at -2, laid
    // out as "00123" with no integer digits.
    if (d.pointPosition < 0)
        all.assign(std::size_t(-d.pointPosition), '0');
    all += d.digits;
    if (d.pointPosition > int(d.digits.size()))
        all.append(std::size_t(d.pointPosition - int(d.digits.size())), '0');

    const std::size_t keep = std::size_t(integerLength + maxDecimals);
    if (all.size() > keep) {
        const bool roundUp = all[keep] >= '5';
        all.resize(keep);
        if (roundUp) {
            std::size_t i = all.size();
            while (i > 0 && all[i - 1] == '9')
                all[--i] = '0';
            if (i == 0) {
                all.insert(all.begin(), '1');
                ++integerLength;
            } else {
                ++all[i - 1];
            }
        }
    }
    integerDigits = all.substr(0, std::size_t(integerLength));
    fractionDigits = all.substr(std::size_t(integerLength));
}

bool allZero(const std::string& digits)
{
    return digits.find_first_not_of('0') == std::string::npos;
}

QString notANumberText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

} // namespace

// '#' and '0' are digit placeholders and a '0' makes its position required. Commas before the
// point switch grouping on. Text before the first placeholder or point is the prefix, and any
// other character after it goes to the suffix. Example: "#,##0.00 kg" gives grouping, one required
// integer digit (counted from the first '0' to the point), two minimum and two maximum decimals,
// and the suffix " kg".
DisplayFormat::DisplayFormat(const QString& pattern)
    : m_pattern(pattern)
{
    bool seenPlaceholder = false;
    bool afterPoint = false;
    int integerPlaceholders = 0;
    int firstRequiredInteger = -1; // index among the integer placeholders
    int fractionPlaceholders = 0;
    for (const QChar c : pattern) {
        if (c == u'#' || c == u'0') {
            seenPlaceholder = true;
            if (afterPoint) {
                ++fractionPlaceholders;
                if (c == u'0')
                    m_minDecimals = fractionPlaceholders;
            } else {
                if (c == u'0' && firstRequiredInteger < 0)
                    firstRequiredInteger = integerPlaceholders;
                ++integerPlaceholders;
            }
        } else if (c == u'.' && !afterPoint) {
            afterPoint = true;
            seenPlaceholder = true;
            m_hasDecimalPoint = true;
        } else if (c == u',' && !afterPoint) {
            m_grouping = true;
        } else if (seenPlaceholder) {
            m_suffix += c;
        } else {
            m_prefix += c;
        }
    }
    m_hasDigits = integerPlaceholders > 0 || fractionPlaceholders > 0;
    m_maxDecimals = fractionPlaceholders;
    m_requiredIntegerDigits = firstRequiredInteger < 0 ? 0 : integerPlaceholders - firstRequiredInteger;
}

QString DisplayFormat::format(double value, const QLocale& locale) const
{
    if (isGeneral())
        return formatGeneral(value, locale);
    if (!std::isfinite(value))
        return notANumberText(value);
    // A pattern without placeholders shows only its literal text, whatever the value.
    if (!m_hasDigits)
        return m_prefix + m_suffix;

    std::string integerDigits;
    std::string fractionDigits;
    splitRounded(toDecimal(std::fabs(value)), m_maxDecimals, integerDigits, fractionDigits);
    // Optional decimals ('#') lose trailing zeros, but never below the required minimum: 2.50 with
    // "0.0#" shows "2.5".
    while (int(fractionDigits.size()) > m_minDecimals && fractionDigits.back() == '0')
        fractionDigits.pop_back();
    if (int(fractionDigits.size()) < m_minDecimals)
        fractionDigits.append(std::size_t(m_minDecimals) - fractionDigits.size(), '0');
    // Leading zeros are stripped and then padded back to the required count, so 0.5 with "#.##"
    // shows ".5" and with "0.##" shows "0.5".
    const std::size_t firstSignificant = integerDigits.find_first_not_of('0');
    integerDigits.erase(0, firstSignificant == std::string::npos ? integerDigits.size() : firstSignificant);
    if (int(integerDigits.size()) < m_requiredIntegerDigits)
        integerDigits.insert(0, std::size_t(m_requiredIntegerDigits) - integerDigits.size(), '0');
    // The sign is dropped when rounding leaves only zeros, so -0.004 with "0.00" shows "0.00" and
    // not "-0.00".
    const bool negative = value < 0 && !(allZero(integerDigits) && allZero(fractionDigits));

    const QString groupSeparator = locale.groupSeparator();
    QString text;
    text.reserve(m_prefix.size() + m_suffix.size() + int(integerDigits.size() * 2 + fractionDigits.size()) + 4);
    text += m_prefix;
    if (negative)
        text += locale.negativeSign();
    const int integerLength = int(integerDigits.size());
    for (int i = 0; i < integerLength; ++i) {
        // A separator goes before each digit whose distance from the end is a multiple of three:
        // "1234567" becomes "1,234,567" with a comma separator.
        if (m_grouping && i > 0 && (integerLength - i) % 3 == 0)
            text += groupSeparator;
        text += QChar::fromLatin1(integerDigits[std::size_t(i)]);
    }
    if (!fractionDigits.empty()) {
        text += locale.decimalPoint();
        text += QLatin1StringView(fractionDigits.data(), qsizetype(fractionDigits.size()));
    }
    text += m_suffix;
    return text;
}

QString formatNumber(double value, const QString& pattern, const QLocale& locale)
{
    return DisplayFormat(pattern).format(value, locale);
}

// Plain notation is used for magnitudes from 1e-5 up to below 1e15, otherwise scientific notation
// with 'E'. Example: 0.00001 has pointPosition -4 and shows "0.00001", while 0.000001 has -5 and
// shows "1E-6".
QString formatGeneral(double value, const QLocale& locale)
{
    if (!std::isfinite(value))
        return notANumberText(value);
    const Decimal d = toDecimal(std::fabs(value));
    if (d.digits.empty())
        return QStringLiteral("0");
    QString text;
    if (value < 0)
        text += locale.negativeSign();
    if (d.pointPosition >= -4 && d.pointPosition <= kSignificantDigits) {
        std::string integerDigits;
        std::string fractionDigits;
        // With at most 15 digits and a pointPosition of at least -4, the laid-out digits never
        // reach the cut at 20 decimals, so this call only splits and never rounds.
        splitRounded(d, kSignificantDigits + 5, integerDigits, fractionDigits);
        text += integerDigits.empty() ? QStringLiteral("0")
                                      : QString::fromLatin1(integerDigits.data(), qsizetype(integerDigits.size()));
        if (!fractionDigits.empty()) {
            text += locale.decimalPoint();
            text += QLatin1StringView(fractionDigits.data(), qsizetype(fractionDigits.size()));
        }
        return text;
    }
    text += QChar::fromLatin1(d.digits[0]);
    if (d.digits.size() > 1) {
        text += locale.decimalPoint();
        text += QLatin1StringView(d.digits.data() + 1, qsizetype(d.digits.size() - 1));
    }
    // pointPosition counts from before the first digit, so the exponent is one less: 1e15 is
    // digits "1" at 16, shown as "1E15".
    const int exponent = d.pointPosition - 1;
    text += u'E';
    if (exponent < 0)
        text += locale.negativeSign();
    text += QString::number(std::abs(exponent));
    return text;
}

} // namespace custos::data
