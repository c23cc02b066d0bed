#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

// The words of a PDF file with their boxes in points, as pdftotext -bbox reads them back: what
// a printed page really shows, independent of the code that painted it.
class PdfWords {
  public:
    struct Word {
        QString text;
        QRectF box;
    };
    struct Page {
        QSizeF size;
        QList<Word> words;

        // The first word with this text, or nullptr.
        const Word* find(const QString& text) const;
        QString allText() const;
    };

    // Runs pdftotext (COFFERLY_PDFTOTEXT, else from PATH); an empty list and the reason in
    // error() when it cannot.
    explicit PdfWords(const QString& pdfPath);

    const QList<Page>& pages() const { return pages_; }
    QString error() const { return error_; }

  private:
    void parse(const QString& html);

    QList<Page> pages_;
    QString error_;
};
