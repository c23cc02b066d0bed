/*
 * Keeps the folded field rows in the list model in step with the model's lines. While a search is
 * on, all rows are read through the store in one blocking call; otherwise sealed rows go to the
 * folding workers, whose parts are appended to the model as they arrive. Whether the rows are
 * complete is judged by comparing their number with the number of lines.
 */
#include "ui/books/SearchedField.h"

#include "data/books/BookStore.h"
#include "data/books/FieldFolding.h"
#include "ui/books/BookListModel.h"
#include "ui/window/Context.h"

SearchedField::SearchedField(const QString& column, const BookDescriptor& book, Context& context,
                             BookListModel& model, QObject* parent)
    : QObject(parent), column_(column), book_(book), context_(context), model_(model),
      folding_(new FieldFolding(
          context.codePage(), [this](const FoldedLines& part) { model_.appendAlsoSearched(part); },
          this)) {
    connect(&context, &Context::locking, this, &SearchedField::lock);
    connect(&context, &Context::unlocked, this, &SearchedField::unlock);
}

void SearchedField::linesSet() {
    folding_->cancel();
    model_.forgetAlsoSearched();
    if (model_.searching()) {
        context_.attempt([this] {
            model_.setAlsoSearched(context_.store(book_).foldedField(column_, model_.lines()));
        });
    } else if (!locked_) {
        prepare(false);
    }
}

BookListModel::AlsoSearchedOf SearchedField::rowFolder() const {
    if (locked_)
        return {};
    return [this](qint64 id) { return context_.store(book_).foldedField(column_, id); };
}

// What is still being decrypted belongs to the lines before the edit.
void SearchedField::linesEdited() {
    // With 500 lines and 300 rows the work starts over; with 500 of each and no worker running,
    // nothing is done.
    if (folding_->isRunning() || model_.alsoSearchedRows() < model_.lines().size())
        linesSet();
}

void SearchedField::searchBegins() {
    // A run in progress is left to finish, and an empty list compares 0 with 0, so nothing starts.
    if (!folding_->isRunning() && model_.alsoSearchedRows() < model_.lines().size())
        prepare(true);
}

void SearchedField::cancel() {
    folding_->cancel();
}

void SearchedField::prepare(bool report) {
    folding_->cancel();
    // A cancelled run may have left 300 of 500 rows, and the new run begins again at the first
    // line.
    model_.forgetAlsoSearched();
    if (model_.lines().isEmpty())
        return;
    FieldFolding::Rows rows;
    const auto read = [&] { rows = context_.store(book_).sealedField(column_, model_.lines()); };
    if (report) {
        if (!context_.attempt(read))
            return;
    } else {
        try {
            read();
        } catch (const std::exception&) {
            return; // the search tries again, and says why if it fails then
        }
    }
    folding_->start(std::move(rows));
}

void SearchedField::lock() {
    locked_ = true;
    folding_->cancel();
    model_.forgetAlsoSearched();
}

void SearchedField::unlock() {
    locked_ = false;
    // Lines set while locked, with no search on, were not prepared, so they are caught up here.
    if (!folding_->isRunning() && model_.alsoSearchedRows() < model_.lines().size())
        prepare(false);
}
