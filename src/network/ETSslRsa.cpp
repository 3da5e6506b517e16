#include "ETSslRsa.h"

#include <QDebug>
#include <QDir>
#include <QFile>

#include <openssl/bio.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/provider.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <memory>

namespace {

// Never ask for a pass phrase on the terminal: a protected key fails.
int sslRsaNoPassphrase(char*, int, int, void*)
{
    return 0;
}

struct SslRsaBioFree
{
    void operator()(BIO* bio) const { BIO_free(bio); }
};
struct SslRsaCtxFree
{
    void operator()(EVP_PKEY_CTX* ctx) const { EVP_PKEY_CTX_free(ctx); }
};
struct SslRsaCipherCtxFree
{
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

EVP_PKEY* sslRsaRead(const QString& path, bool privateKey)
{
    const QByteArray native = QFile::encodeName(QDir::toNativeSeparators(path));
    std::unique_ptr<BIO, SslRsaBioFree> bio(BIO_new_file(native.constData(), "r"));
    if (!bio)
        return nullptr;
    EVP_PKEY* key = privateKey ? PEM_read_bio_PrivateKey(bio.get(), nullptr, sslRsaNoPassphrase, nullptr)
                               : PEM_read_bio_PUBKEY(bio.get(), nullptr, sslRsaNoPassphrase, nullptr);
    if (key && !EVP_PKEY_is_a(key, "RSA")) {
        EVP_PKEY_free(key);
        return nullptr;
    }
    return key;
}

// The legacy provider's Blowfish-CBC, fetched once into a library context of
// its own so that the legacy algorithms stay out of the default context.
EVP_CIPHER* sslRsaBlowfishCipher()
{
    struct Holder
    {
        OSSL_LIB_CTX* context = nullptr;
        OSSL_PROVIDER* provider = nullptr;
        EVP_CIPHER* cipher = nullptr;
        Holder()
        {
            context = OSSL_LIB_CTX_new();
            if (!context)
                return;
            provider = OSSL_PROVIDER_load(context, "legacy");
            if (provider)
                cipher = EVP_CIPHER_fetch(context, "BF-CBC", nullptr);
            if (!cipher)
                qWarning() << "ETSslRsa: Blowfish is not available (no legacy provider)";
        }
    };
    static Holder holder;
    return holder.cipher;
}

const unsigned char kSslRsaBlowfishIv[8] = {0x5a, 0x65, 0x6c, 0x6b, 0x42, 0x46, 0x49, 0x56};

// One PKCS#1 v1.5 operation of the key on the input: the operation's set-up,
// then the operation asked for the output's length and run into exactly the
// bytes it made.
using SslRsaInit = int (*)(EVP_PKEY_CTX*);
using SslRsaOperation = int (*)(EVP_PKEY_CTX*, unsigned char*, size_t*, const unsigned char*, size_t);
bool sslRsaRun(EVP_PKEY* key, SslRsaInit init, SslRsaOperation operation, const QByteArray& input, size_t size,
               QByteArray& output)
{
    std::unique_ptr<EVP_PKEY_CTX, SslRsaCtxFree> ctx(EVP_PKEY_CTX_new_from_pkey(nullptr, key, nullptr));
    if (!ctx || init(ctx.get()) <= 0 || EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) <= 0)
        return false;
    const auto* from = reinterpret_cast<const unsigned char*>(input.constData());
    size_t length = 0;
    if (operation(ctx.get(), nullptr, &length, from, size) <= 0)
        return false;
    QByteArray buffer(qsizetype(length), '\0');
    if (operation(ctx.get(), reinterpret_cast<unsigned char*>(buffer.data()), &length, from, size) <= 0)
        return false;
    buffer.truncate(qsizetype(length));
    output = buffer;
    return true;
}

} // namespace

ETSslRsa::ETSslRsa() = default;

ETSslRsa::~ETSslRsa()
{
    EVP_PKEY_free(m_privateKey);
    EVP_PKEY_free(m_publicKey);
}

bool ETSslRsa::loadPrivateKey(const QString& path)
{
    EVP_PKEY_free(m_privateKey);
    m_privateKey = sslRsaRead(path, true);
    return m_privateKey != nullptr;
}

bool ETSslRsa::loadPublicKey(const QString& path)
{
    qDebug().noquote() << "ETSslRsa::loadPublicKey" << QDir::toNativeSeparators(path);
    EVP_PKEY_free(m_publicKey);
    m_publicKey = sslRsaRead(path, false);
    return m_publicKey != nullptr;
}

bool ETSslRsa::loadKeys(const QString& privatePath, const QString& publicPath)
{
    return loadPrivateKey(privatePath) && loadPublicKey(publicPath);
}

bool ETSslRsa::hasKey(bool usePrivate) const
{
    return key(usePrivate) != nullptr;
}

int ETSslRsa::keyBytes(bool usePrivate) const
{
    EVP_PKEY* chosen = key(usePrivate);
    return chosen ? EVP_PKEY_get_size(chosen) : 0;
}

EVP_PKEY* ETSslRsa::key(bool usePrivate) const
{
    return usePrivate ? m_privateKey : m_publicKey;
}

bool ETSslRsa::encrypt(const QByteArray& input, QByteArray& output, bool usePrivate)
{
    output.clear();
    EVP_PKEY* chosen = key(usePrivate);
    if (!chosen) {
        qWarning() << (usePrivate ? "no private rsa key has been loaded" : "no public rsa key has been loaded");
        return false;
    }
    return usePrivate ? sslRsaRun(chosen, EVP_PKEY_sign_init, EVP_PKEY_sign, input, size_t(input.size()), output)
                      : sslRsaRun(chosen, EVP_PKEY_encrypt_init, EVP_PKEY_encrypt, input, size_t(input.size()), output);
}

bool ETSslRsa::decrypt(const QByteArray& input, QByteArray& output, bool usePrivate)
{
    output.clear();
    EVP_PKEY* chosen = key(usePrivate);
    if (!chosen) {
        qWarning() << (usePrivate ? "no private rsa key has been loaded" : "no public rsa key has been loaded");
        return false;
    }
    // The input is cut to the key's size.
    const qsizetype size = EVP_PKEY_get_size(chosen);
    if (input.size() < size)
        return false;
    return usePrivate
        ? sslRsaRun(chosen, EVP_PKEY_decrypt_init, EVP_PKEY_decrypt, input, size_t(size), output)
        : sslRsaRun(chosen, EVP_PKEY_verify_recover_init, EVP_PKEY_verify_recover, input, size_t(size), output);
}

bool ETSslRsa::encryptToBase64(const QString& text, QString& result, bool usePrivate)
{
    QByteArray output;
    const bool ok = encrypt(text.toUtf8(), output, usePrivate);
    result = QString::fromLatin1(output.toBase64());
    return ok;
}

bool ETSslRsa::decryptFromBase64(const QString& text, QString& result, bool usePrivate)
{
    QByteArray output;
    const bool ok = decrypt(QByteArray::fromBase64(text.toLatin1()), output, usePrivate);
    const qsizetype zero = output.indexOf('\0');
    result = QString::fromUtf8(zero < 0 ? output : output.left(zero));
    return ok;
}

bool ETSslRsa::blowfish(const QByteArray& input, QByteArray& output, bool encrypting, bool usePrivate)
{
    EVP_PKEY* chosen = key(usePrivate);
    if (!chosen) {
        qWarning() << (usePrivate ? "no private rsa key has been loaded" : "no public rsa key has been loaded");
        return false;
    }
    EVP_CIPHER* cipher = sslRsaBlowfishCipher();
    if (!cipher)
        return false;
    unsigned char* der = nullptr;
    const int derLength = i2d_PUBKEY(chosen, &der);
    if (derLength <= 0)
        return false;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestLength = 0;
    const bool hashed = EVP_Digest(der, size_t(derLength), digest, &digestLength, EVP_sha256(), nullptr) == 1;
    OPENSSL_free(der);
    if (!hashed || digestLength < 16)
        return false;
    std::unique_ptr<EVP_CIPHER_CTX, SslRsaCipherCtxFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_CipherInit_ex2(ctx.get(), cipher, nullptr, nullptr, encrypting ? 1 : 0, nullptr) != 1
        || EVP_CIPHER_CTX_set_key_length(ctx.get(), 16) != 1
        || EVP_CipherInit_ex2(ctx.get(), nullptr, digest, kSslRsaBlowfishIv, encrypting ? 1 : 0, nullptr) != 1)
        return false;
    QByteArray buffer(input.size() + 2 * EVP_MAX_BLOCK_LENGTH, '\0');
    int written = 0;
    int last = 0;
    auto* to = reinterpret_cast<unsigned char*>(buffer.data());
    if (EVP_CipherUpdate(ctx.get(), to, &written, reinterpret_cast<const unsigned char*>(input.constData()),
                         int(input.size()))
            != 1
        || EVP_CipherFinal_ex(ctx.get(), to + written, &last) != 1)
        return false;
    buffer.truncate(written + last);
    output = buffer;
    return true;
}

bool ETSslRsa::encryptBlowfish(const QString& text, QString& result, bool usePrivate)
{
    QByteArray output;
    if (!blowfish(text.toUtf8(), output, true, usePrivate))
        return false;
    result = QString::fromLatin1(output.toBase64());
    return true;
}

bool ETSslRsa::decryptBlowfish(const QString& text, QString& result, bool usePrivate)
{
    QByteArray output;
    if (!blowfish(QByteArray::fromBase64(text.toLatin1()), output, false, usePrivate))
        return false;
    result = QString::fromUtf8(output);
    return true;
}
