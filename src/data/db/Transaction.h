#pragma once

class DbConnection;

// Several writes that happen together or not at all. The transaction takes the write lock at
// once, so nothing else writes between its statements; unless it is committed, it is rolled
// back when it ends (an exception part-way leaves the data file as it was).
class Transaction {
  public:
    explicit Transaction(DbConnection& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

  private:
    DbConnection& db_;
    bool open_ = true;
};
