#pragma once

#include <QSslCertificate>
#include <QSslKey>

// A throwaway certificate authority and a server certificate it issued for 127.0.0.1, made
// fresh for each call, so a test trusts exactly the authority it chose and nothing else.
struct TestCertificates {
    QSslCertificate authority;
    QSslCertificate server;
    QSslKey serverKey;

    static TestCertificates make();
};
