/*
 * Builds two certificates in memory with OpenSSL and hands them to Qt as PEM: an authority signed
 * with its own key, then a server certificate signed with the authority's key. The authority has
 * to be finished first, because the server certificate takes its issuer name, key identifier and
 * signature from it. A failed check throws std::runtime_error, and the unique_ptr owners free what
 * was made so far.
 */
#include "TestCertificates.h"

#include <QRandomGenerator>
#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Certificate = std::unique_ptr<X509, decltype(&X509_free)>;
using Extensions = std::vector<std::pair<int, const char*>>;

void check(bool ok, const char* what) {
    if (!ok)
        throw std::runtime_error(std::string("test certificate: ") + what);
}

Key newKey() {
    Key key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    check(key != nullptr, "key generation");
    return key;
}

void addExtensions(X509* certificate, X509* issuer, const Extensions& extensions) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // "hash" is computed from the certificate's own public key and "keyid" is taken from the
    // issuer's key identifier. So the public key must be set, and the issuer's extensions added,
    // before this runs.
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    for (const auto& [nid, value] : extensions) {
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
        check(extension != nullptr, value);
        X509_add_ext(certificate, extension, -1);
        // X509_add_ext stores a copy, so this one still has to be freed here.
        X509_EXTENSION_free(extension);
    }
}

// issuer/issuerKey null: self-signed.
Certificate newCertificate(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey,
                           const Extensions& extensions) {
    Certificate certificate(X509_new(), X509_free);
    X509* x = certificate.get();
    // The field counts from zero: 2 means X.509 version 3, which allows extensions.
    check(X509_set_version(x, 2) == 1, "version");
    ASN1_INTEGER_set(X509_get_serialNumber(x), QRandomGenerator::global()->bounded(1, 1 << 30));
    // Valid from an hour ago until a day ahead, which leaves room for a small clock difference.
    X509_gmtime_adj(X509_getm_notBefore(x), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x), 24 * 3600);
    check(X509_set_pubkey(x, key) == 1, "public key");
    X509_NAME* name = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    check(X509_set_issuer_name(x, issuer ? X509_get_subject_name(issuer) : name) == 1, "issuer");
    addExtensions(x, issuer ? issuer : x, extensions);
    // Signing comes last, because the signature covers the fields set above and a later change
    // would break it.
    check(X509_sign(x, issuerKey ? issuerKey : key, EVP_sha256()) > 0, "signature");
    return certificate;
}

template <typename Write> QByteArray pem(Write write) {
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
    check(write(bio.get()) == 1, "PEM");
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    // Copies the bytes, since data points into the BIO, which is freed on return.
    return QByteArray(data, static_cast<qsizetype>(size));
}

QSslCertificate toQt(X509* certificate) {
    return QSslCertificate(pem([&](BIO* bio) { return PEM_write_bio_X509(bio, certificate); }));
}

} // namespace

TestCertificates TestCertificates::make() {
    const Key authorityKey = newKey();
    const Certificate authority =
        newCertificate(authorityKey.get(), "Cofferly test authority", nullptr, nullptr,
                       {{NID_basic_constraints, "critical,CA:TRUE"},
                        {NID_key_usage, "critical,keyCertSign,cRLSign"},
                        {NID_subject_key_identifier, "hash"}});
    const Key serverKey = newKey();
    const Certificate server =
        newCertificate(serverKey.get(), "127.0.0.1", authority.get(), authorityKey.get(),
                       {{NID_basic_constraints, "critical,CA:FALSE"},
                        {NID_key_usage, "critical,digitalSignature"},
                        {NID_ext_key_usage, "serverAuth"},
                        {NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost"},
                        {NID_authority_key_identifier, "keyid"}});
    const QByteArray keyPem = pem([&](BIO* bio) {
        return PEM_write_bio_PrivateKey(bio, serverKey.get(), nullptr, nullptr, 0, nullptr,
                                        nullptr);
    });
    TestCertificates result{toQt(authority.get()), toQt(server.get()),
                            QSslKey(keyPem, QSsl::Ec, QSsl::Pem)};
    // Qt reports PEM it cannot read as a null object, not as an error, so it is checked here.
    check(!result.authority.isNull() && !result.server.isNull() && !result.serverKey.isNull(),
          "conversion to Qt");
    return result;
}
