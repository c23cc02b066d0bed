/*
 * Keeps a section's height valid, works out the height it really takes, and finds its fields by
 * name. A wrong height or an unknown field name ends in a ReportError.
 */
#include "report/ReportSection.h"

#include "report/ReportError.h"

#include <algorithm>
#include <cmath>

ReportSection::ReportSection(Kind kind, const QString& name, double height,
                             QList<ReportField> fields)
    : kind_(kind), name_(name), height_(0), fields_(std::move(fields)) {
    // The height goes through the setter so that construction has the same check; name_ is set by
    // then for the message.
    setHeight(height);
}

void ReportSection::setHeight(double twips) {
    if (!std::isfinite(twips) || twips < 0)
        throw ReportError(QStringLiteral("The height %1 of section %2 is not a valid length.")
                              .arg(twips)
                              .arg(name_));
    height_ = twips;
}

// Visible fields with text can stretch the section but never shrink it: height 500 with such a
// field ending at 620 gives 620, while a blank or hidden one leaves 500.
double ReportSection::effectiveHeight() const {
    double height = height_;
    for (const ReportField& f : fields_)
        if (f.visible && !f.text.trimmed().isEmpty())
            height = std::max(height, f.bottom());
    return height;
}

bool ReportSection::hasField(const QString& name) const {
    return std::any_of(fields_.cbegin(), fields_.cend(),
                       [&](const ReportField& f) { return f.name == name; });
}

ReportField& ReportSection::field(const QString& name) {
    for (ReportField& f : fields_)
        if (f.name == name)
            return f;
    throw ReportError(QStringLiteral("Section %1 has no field named %2.").arg(name_, name));
}

const ReportField& ReportSection::field(const QString& name) const {
    return const_cast<ReportSection*>(this)->field(name);
}
