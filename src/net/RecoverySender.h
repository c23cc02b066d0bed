#pragma once

#include "net/RecoveryRequest.h"
#include "net/RecoveryResult.h"

#include <QObject>

// Sends the password recovery request and tells how it ended. A replaceable object, so the
// login frame can be driven without the real service.
class RecoverySender : public QObject {
    Q_OBJECT

  public:
    enum class Start {
        Started, // the request is under way; finished() follows once
        Busy,    // an earlier request is still under way; nothing was sent
    };

    using QObject::QObject;

    // Never blocks and never emits finished() from inside the call.
    virtual Start send(const RecoveryRequest& request) = 0;
    virtual bool isBusy() const = 0;

  signals:
    void finished(const RecoveryResult& result);
};
