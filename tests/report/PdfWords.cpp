/*
 * Reads a PDF back by running pdftotext and picking the pages and word boxes out of its output
 * with regular expressions. The constructor does all the work: it either fills pages_ through
 * parse() or sets error_ and leaves the list empty. Page::find and Page::allText then search the
 * stored words in the order of the output.
 */
#include "PdfWords.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

namespace {
QString unescape(QString text) {
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    // This has to come last. "&amp;lt;" stands for the text "&lt;"; with the ampersand replaced
    // first, it would go on to become "<".
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}
} // namespace

const PdfWords::Word* PdfWords::Page::find(const QString& text) const {
    for (const Word& w : words)
        if (w.text == text)
            return &w;
    return nullptr;
}

QString PdfWords::Page::allText() const {
    QStringList texts;
    for (const Word& w : words)
        texts << w.text;
    return texts.join(QLatin1Char(' '));
}

PdfWords::PdfWords(const QString& pdfPath) {
    QString program = qEnvironmentVariable("COFFERLY_PDFTOTEXT");
    if (program.isEmpty())
        program = QStringLiteral("pdftotext");
    QProcess process;
    process.start(program, {QStringLiteral("-bbox"), pdfPath, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        error_ = QStringLiteral("pdftotext failed: %1 %2")
                     .arg(process.errorString(), QString::fromUtf8(process.readAllStandardError()));
        return;
    }
    parse(QString::fromUtf8(process.readAllStandardOutput()));
}

void PdfWords::parse(const QString& html) {
    // Coordinates may be negative, as for a word that sticks out of the page. The word's text can
    // be matched up to the next "<" because that character is escaped inside it.
    static const char* const pagePattern = R"re(<page width="(-?[\d.]+)" height="(-?[\d.]+)">)re";
    static const char* const wordPattern =
        R"re(<word xMin="(-?[\d.]+)" yMin="(-?[\d.]+)" )re"
        R"re(xMax="(-?[\d.]+)" yMax="(-?[\d.]+)">([^<]*)</word>)re";
    static const QRegularExpression pageRe(QString::fromLatin1(pagePattern));
    static const QRegularExpression wordRe(QString::fromLatin1(wordPattern));
    // Cutting at the end tags keeps each word with its page. The piece after the last tag has no
    // page element and is skipped below.
    const QStringList chunks = html.split(QStringLiteral("</page>"));
    for (const QString& chunk : chunks) {
        const auto pageMatch = pageRe.match(chunk);
        if (!pageMatch.hasMatch())
            continue;
        Page page;
        page.size = QSizeF(pageMatch.captured(1).toDouble(), pageMatch.captured(2).toDouble());
        for (auto it = wordRe.globalMatch(chunk); it.hasNext();) {
            const auto m = it.next();
            const QPointF topLeft(m.captured(1).toDouble(), m.captured(2).toDouble());
            // The box is given by two corners, not by a size: 10, 20, 40, 30 becomes a rectangle
            // 30 wide and 10 high.
            const QPointF bottomRight(m.captured(3).toDouble(), m.captured(4).toDouble());
            page.words.append({unescape(m.captured(5)), QRectF(topLeft, bottomRight)});
        }
        pages_.append(page);
    }
}
