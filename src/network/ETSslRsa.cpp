/*
 * Loads RSA keys from PEM files and runs PKCS#1 v1.5 and Blowfish-CBC operations with them,
 * calling libcrypto through the function table of ETCryptoLibrary. Each operation picks its key by
 * usePrivate and gives up without one; RSA then goes through sslRsaRun(), the cipher through
 * blowfish(), and the text methods add UTF-8 and Base64 around them. A loaded key is the proof
 * that the table exists, because sslRsaRead() gives no key without it, so the key test has to come
 * before the first use of the table.
 */
#include "ETSslRsa.h"

#include "ETCryptoLibrary.h"
#include "ETLogInfo.h"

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

// libcrypto's entry points. Only a key read through them leads to the
// others, so every caller but the key reader has them.
const ETCryptoLibrary::Functions& sslRsaCrypto()
{
    return *ETCryptoLibrary::functions();
}

// Never ask for a pass phrase on the terminal: a protected key fails.
int sslRsaNoPassphrase(char*, int, int, void*)
{
    return 0;
}

// Deleters for unique_ptr, so that the early returns below release their objects; the free
// functions come from the same table as the calls that made them.
struct SslRsaBioFree
{
    void operator()(BIO* bio) const { sslRsaCrypto().bioFree(bio); }
};
struct SslRsaCtxFree
{
    void operator()(EVP_PKEY_CTX* ctx) const { sslRsaCrypto().pkeyCtxFree(ctx); }
};
struct SslRsaCipherCtxFree
{
    void operator()(EVP_CIPHER_CTX* ctx) const { sslRsaCrypto().cipherCtxFree(ctx); }
};

// Frees a key read through libcrypto; nothing for none.
void sslRsaFree(EVP_PKEY* key)
{
    // The test also keeps the destructor away from the function table when no key, and perhaps no
    // library, was loaded.
    if (key)
        sslRsaCrypto().pkeyFree(key);
}

// The caller owns the key it gets. Null stands for a missing library, an unreadable file, a PEM
// that does not parse and a key that is not RSA.
EVP_PKEY* sslRsaRead(const QString& path, bool privateKey)
{
    // Without libcrypto no key is read: every operation then fails as one
    // without its key.
    if (!ETCryptoLibrary::functions())
        return nullptr;
    const QByteArray native = QFile::encodeName(QDir::toNativeSeparators(path));
    std::unique_ptr<BIO, SslRsaBioFree> bio(sslRsaCrypto().bioNewFile(native.constData(), "r"));
    if (!bio)
        return nullptr;
    EVP_PKEY* key = privateKey ? sslRsaCrypto().pemReadPrivateKey(bio.get(), nullptr, sslRsaNoPassphrase, nullptr)
                               : sslRsaCrypto().pemReadPublicKey(bio.get(), nullptr, sslRsaNoPassphrase, nullptr);
    // A PEM file may hold another kind of key, such as an elliptic curve one, on which the RSA
    // padding set in sslRsaRun() would fail.
    if (key && !sslRsaCrypto().pkeyIsA(key, "RSA")) {
        sslRsaCrypto().pkeyFree(key);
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
            context = sslRsaCrypto().libCtxNew();
            if (!context)
                return;
            provider = sslRsaCrypto().providerLoad(context, "legacy");
            if (provider)
                cipher = sslRsaCrypto().cipherFetch(context, "BF-CBC", nullptr);
            if (!cipher)
                qWarning() << "ETSslRsa: Blowfish is not available (no legacy provider)";
        }
    };
    // Made at the first call. The holder has no destructor, so context, provider and cipher stay
    // until the program ends. A failed fetch is kept as well: the warning comes once, and later
    // calls return null without another try.
    static Holder holder;
    return holder.cipher;
}

// One Blowfish block. Both directions have to use the same bytes; with another IV the first block
// of an older text would decrypt wrongly.
const unsigned char kSslRsaBlowfishIv[8] = {0x5a, 0x65, 0x6c, 0x6b, 0x42, 0x46, 0x49, 0x56};

// One PKCS#1 v1.5 operation of the key on the input: the operation's set-up,
// then the operation asked for the output's length and run into exactly the
// bytes it made.
using SslRsaInit = int (*)(EVP_PKEY_CTX*);
using SslRsaOperation = int (*)(EVP_PKEY_CTX*, unsigned char*, size_t*, const unsigned char*, size_t);
bool sslRsaRun(EVP_PKEY* key, SslRsaInit init, SslRsaOperation operation, const QByteArray& input, size_t size,
               QByteArray& output)
{
    std::unique_ptr<EVP_PKEY_CTX, SslRsaCtxFree> ctx(sslRsaCrypto().pkeyCtxNewFromPkey(nullptr, key, nullptr));
    if (!ctx || init(ctx.get()) <= 0 || sslRsaCrypto().pkeyCtxSetRsaPadding(ctx.get(), RSA_PKCS1_PADDING) <= 0)
        return false;
    const auto* from = reinterpret_cast<const unsigned char*>(input.constData());
    size_t length = 0;
    // Without a buffer the operation reports the room it may need; the second call sets length to
    // the bytes it wrote. Decrypting a five-byte text with a 256-byte key can ask for 256 here and
    // end with 5, hence the truncate.
    if (operation(ctx.get(), nullptr, &length, from, size) <= 0)
        return false;
    QByteArray buffer(qsizetype(length), '\0');
    if (operation(ctx.get(), reinterpret_cast<unsigned char*>(buffer.data()), &length, from, size) <= 0)
        return false;
    buffer.truncate(qsizetype(length));
    // Assigned on success alone, so the output that encrypt() and decrypt() cleared stays empty
    // after a failure.
    output = buffer;
    return true;
}

} // namespace

ETSslRsa::ETSslRsa() = default;

ETSslRsa::~ETSslRsa()
{
    sslRsaFree(m_privateKey);
    sslRsaFree(m_publicKey);
}

bool ETSslRsa::loadPrivateKey(const QString& path)
{
    // The old key goes before the new one is read: after a failed load there is none, not the
    // former one.
    sslRsaFree(m_privateKey);
    m_privateKey = sslRsaRead(path, true);
    return m_privateKey != nullptr;
}

bool ETSslRsa::loadPublicKey(const QString& path)
{
    qCDebug(zelkLog).noquote() << "ETSslRsa::loadPublicKey" << QDir::toNativeSeparators(path);
    sslRsaFree(m_publicKey);
    m_publicKey = sslRsaRead(path, false);
    return m_publicKey != nullptr;
}

bool ETSslRsa::loadKeys(const QString& privatePath, const QString& publicPath)
{
    // When the private key fails, the public file is not read, and a public key loaded earlier
    // stays.
    return loadPrivateKey(privatePath) && loadPublicKey(publicPath);
}

bool ETSslRsa::hasKey(bool usePrivate) const
{
    return key(usePrivate) != nullptr;
}

int ETSslRsa::keyBytes(bool usePrivate) const
{
    EVP_PKEY* chosen = key(usePrivate);
    return chosen ? sslRsaCrypto().pkeyGetSize(chosen) : 0;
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
    // Signing is set up without a digest, so the input itself is padded and not a hash of it; that
    // is why decrypt() can recover it with the public key. The padding needs at least 11 bytes: a
    // 256-byte key takes up to 245 bytes of input, and more fails.
    return usePrivate ? sslRsaRun(chosen, sslRsaCrypto().pkeySignInit, sslRsaCrypto().pkeySign, input, size_t(input.size()), output)
                      : sslRsaRun(chosen, sslRsaCrypto().pkeyEncryptInit, sslRsaCrypto().pkeyEncrypt, input, size_t(input.size()), output);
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
    const qsizetype size = sslRsaCrypto().pkeyGetSize(chosen);
    // Less than one block cannot be decrypted. Of 300 bytes with a 256-byte key the first 256 are
    // used, so the input is one block and not a chain of them.
    if (input.size() < size)
        return false;
    return usePrivate
        ? sslRsaRun(chosen, sslRsaCrypto().pkeyDecryptInit, sslRsaCrypto().pkeyDecrypt, input, size_t(size), output)
        : sslRsaRun(chosen, sslRsaCrypto().pkeyVerifyRecoverInit, sslRsaCrypto().pkeyVerifyRecover, input, size_t(size), output);
}

bool ETSslRsa::encryptToBase64(const QString& text, QString& result, bool usePrivate)
{
    QByteArray output;
    const bool ok = encrypt(text.toUtf8(), output, usePrivate);
    // Set on failure too: encrypt() leaves the output empty then, and so the result.
    result = QString::fromLatin1(output.toBase64());
    return ok;
}

bool ETSslRsa::decryptFromBase64(const QString& text, QString& result, bool usePrivate)
{
    QByteArray output;
    const bool ok = decrypt(QByteArray::fromBase64(text.toLatin1()), output, usePrivate);
    // "abc", a zero byte and more bytes give "abc"; without a zero byte the whole output is taken.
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
    // The public part is used for either choice of key, so the two halves of one pair lead to the
    // same Blowfish key. The null pointer makes the library allocate the DER, which belongs to
    // this method from then on.
    unsigned char* der = nullptr;
    const int derLength = sslRsaCrypto().publicKeyToDer(chosen, &der);
    if (derLength <= 0)
        return false;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestLength = 0;
    // The outcome is kept in a flag so that the DER is freed before the first return that depends
    // on it.
    const bool hashed = sslRsaCrypto().digest(der, size_t(derLength), digest, &digestLength, sslRsaCrypto().sha256(), nullptr) == 1;
    sslRsaCrypto().cryptoFree(der, OPENSSL_FILE, OPENSSL_LINE);
    if (!hashed || digestLength < 16)
        return false;
    std::unique_ptr<EVP_CIPHER_CTX, SslRsaCipherCtxFree> ctx(sslRsaCrypto().cipherCtxNew());
    // The order matters because Blowfish keys vary in length: first the cipher without a key, then
    // the length of 16, then key and IV, which are read at the length set before.
    if (!ctx || sslRsaCrypto().cipherInit(ctx.get(), cipher, nullptr, nullptr, encrypting ? 1 : 0, nullptr) != 1
        || sslRsaCrypto().cipherCtxSetKeyLength(ctx.get(), 16) != 1
        || sslRsaCrypto().cipherInit(ctx.get(), nullptr, digest, kSslRsaBlowfishIv, encrypting ? 1 : 0, nullptr) != 1)
        return false;
    // Padding can make the output longer than the input: 10 bytes encrypt to 16, one 8-byte block
    // from cipherUpdate and one from cipherFinal with the last 2 bytes and the padding. The buffer
    // has 42 bytes for them.
    QByteArray buffer(input.size() + 2 * EVP_MAX_BLOCK_LENGTH, '\0');
    int written = 0;
    int last = 0;
    auto* to = reinterpret_cast<unsigned char*>(buffer.data());
    if (sslRsaCrypto().cipherUpdate(ctx.get(), to, &written, reinterpret_cast<const unsigned char*>(input.constData()),
                         int(input.size()))
            != 1
        || sslRsaCrypto().cipherFinal(ctx.get(), to + written, &last) != 1)
        return false;
    buffer.truncate(written + last);
    // Reached after cipherFinal has accepted the padding, so a text that fails there leaves the
    // caller's output alone.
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
    // Not cut at a zero byte as in decryptFromBase64(): the cipher's padding already gave the
    // exact length.
    result = QString::fromUtf8(output);
    return true;
}
