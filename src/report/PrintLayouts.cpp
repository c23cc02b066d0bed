/*
 * Holds the fixed designs of the address label and the envelope, as sections of text fields
 * measured in twips. Each function builds its fields with textField(), puts them into the sections
 * that print them and returns the layout by value. The fields carry no text yet, only places,
 * faces and the captions by which a misfit is reported.
 */
#include "report/PrintLayouts.h"

namespace {
// The reports' default face, which the return address uses as it is.
const ReportFont Plain{QStringLiteral("Arial"), 8.25, false};
const ReportFont LabelFont{QStringLiteral("Arial"), 8.25, true};
const ReportFont RecipientFont{QStringLiteral("Arial"), 12, true};

ReportField textField(const char* name, const char* caption, double left, double top, double width,
                      double height, const ReportFont& font) {
    ReportField field;
    field.name = QLatin1String(name);
    field.caption = QString::fromUtf8(caption);
    field.left = left;
    field.top = top;
    field.width = width;
    field.height = height;
    // The face is copied, so a field whose font is changed later leaves the shared constants as
    // they are.
    field.font = font;
    return field;
}

// A section without fields can still have a height, as the envelope's ReportFooter does with 360
// twips, a quarter of an inch.
ReportSection empty(ReportSection::Kind kind, const char* name, double height = 0) {
    return ReportSection(kind, QLatin1String(name), height);
}
} // namespace

ReportLayout PrintLayouts::rptPrintLabel() {
    // The country line lies in the city line's row: both have their top at 720 and end at 2874
    // (144 + 2730 and 2016 + 858). Text in both can therefore meet when the city line runs past
    // 2016.
    const QList<ReportField> body{
        textField("txtLabelName", "name line", 144, 144, 2730, 285, LabelFont),
        textField("txtLabelStreetApt", "street line", 144, 432, 2730, 300, LabelFont),
        textField("txtLabelCityState", "city line", 144, 720, 2730, 285, LabelFont),
        textField("txtLabelCountryZip", "country line", 2016, 720, 858, 285, LabelFont),
    };
    return ReportLayout(
        QStringLiteral("rptPrintLabel"), QStringLiteral("Address Label"),
        {
            empty(ReportSection::ReportHeader, "ReportHeader"),
            empty(ReportSection::PageHeader, "PageHeader"),
            ReportSection(ReportSection::Detail, QStringLiteral("rptBody"), 4380, body),
            empty(ReportSection::PageFooter, "PageFooter"),
            empty(ReportSection::ReportFooter, "ReportFooter"),
        });
}

ReportLayout PrintLayouts::rptPrintEnvelope() {
    // The sender's lines end at 864 + 285 = 1149, within the header's 1575 twips. They use the
    // plain face, while the recipient's are bold and larger.
    const QList<ReportField> header{
        textField("txtMyName", "sender's name line", 144, 0, 2880, 288, Plain),
        textField("txtMyStreetApt", "sender's street line", 144, 288, 2880, 300, Plain),
        textField("txtMyCityState", "sender's city line", 144, 576, 2880, 285, Plain),
        textField("txtMyCountryZip", "sender's country line", 144, 864, 1140, 285, Plain),
    };
    // The recipient block's left and top are set by every print from the envelope's size.
    const QList<ReportField> body{
        textField("txtAddName2", "name line", 0, 0, 4608, 285, RecipientFont),
        textField("txtStreetApt2", "street line", 0, 285, 4608, 300, RecipientFont),
        textField("txtCityState2", "city line", 0, 570, 5040, 285, RecipientFont),
        textField("txtCountryZip2", "country line", 0, 855, 4752, 285, RecipientFont),
    };
    return ReportLayout(
        QStringLiteral("rptPrintEnvelope"), QStringLiteral("Envelope"),
        {
            empty(ReportSection::ReportHeader, "ReportHeader"),
            ReportSection(ReportSection::PageHeader, QStringLiteral("rptHeader"), 1575, header),
            ReportSection(ReportSection::Detail, QStringLiteral("rptBody"), 1830, body),
            empty(ReportSection::PageFooter, "PageFooter"),
            empty(ReportSection::ReportFooter, "ReportFooter", 360),
        });
}
