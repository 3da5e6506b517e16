#include "ETCryptoLibrary.h"

#include <QLibrary>
#include <QtGlobal>

namespace {

// The file named by setFileName() and the reason of a failed load: written
// before or during the one load, which functions() makes under its static's
// guard, and read only after it.
QString& etCryptoFileName()
{
    static QString name;
    return name;
}
QString& etCryptoError()
{
    static QString error;
    return error;
}

// The entry point of that name into the slot; false when the library lacks it.
template <typename Function>
bool etCryptoResolve(QLibrary& library, const char* name, Function& slot)
{
    slot = reinterpret_cast<Function>(library.resolve(name));
    if (!slot)
        qWarning("ETCryptoLibrary: %s has no %s", qPrintable(library.fileName()), name);
    return slot != nullptr;
}

// libcrypto by its ABI version (OpenSSL 3, whose interfaces the program
// uses), once; never unloaded.
const ETCryptoLibrary::Functions* etCryptoLoad()
{
    static QLibrary library;
    if (etCryptoFileName().isEmpty())
        library.setFileNameAndVersion(QStringLiteral("crypto"), 3);
    else
        library.setFileName(etCryptoFileName());
    if (!library.load()) {
        etCryptoError() = QStringLiteral("libcrypto cannot be loaded: %1").arg(library.errorString());
        qWarning("ETCryptoLibrary: %s", qPrintable(etCryptoError()));
        return nullptr;
    }
    static ETCryptoLibrary::Functions functions;
    ETCryptoLibrary::Functions& f = functions;
    const bool complete = etCryptoResolve(library, "OpenSSL_version", f.version)
        && etCryptoResolve(library, "CRYPTO_free", f.cryptoFree)
        && etCryptoResolve(library, "BIO_new_file", f.bioNewFile)
        && etCryptoResolve(library, "BIO_free", f.bioFree)
        && etCryptoResolve(library, "PEM_read_bio_PrivateKey", f.pemReadPrivateKey)
        && etCryptoResolve(library, "PEM_read_bio_PUBKEY", f.pemReadPublicKey)
        && etCryptoResolve(library, "i2d_PUBKEY", f.publicKeyToDer)
        && etCryptoResolve(library, "EVP_PKEY_is_a", f.pkeyIsA)
        && etCryptoResolve(library, "EVP_PKEY_free", f.pkeyFree)
        && etCryptoResolve(library, "EVP_PKEY_get_size", f.pkeyGetSize)
        && etCryptoResolve(library, "EVP_PKEY_CTX_new_from_pkey", f.pkeyCtxNewFromPkey)
        && etCryptoResolve(library, "EVP_PKEY_CTX_free", f.pkeyCtxFree)
        && etCryptoResolve(library, "EVP_PKEY_CTX_set_rsa_padding", f.pkeyCtxSetRsaPadding)
        && etCryptoResolve(library, "EVP_PKEY_encrypt_init", f.pkeyEncryptInit)
        && etCryptoResolve(library, "EVP_PKEY_encrypt", f.pkeyEncrypt)
        && etCryptoResolve(library, "EVP_PKEY_decrypt_init", f.pkeyDecryptInit)
        && etCryptoResolve(library, "EVP_PKEY_decrypt", f.pkeyDecrypt)
        && etCryptoResolve(library, "EVP_PKEY_sign_init", f.pkeySignInit)
        && etCryptoResolve(library, "EVP_PKEY_sign", f.pkeySign)
        && etCryptoResolve(library, "EVP_PKEY_verify_recover_init", f.pkeyVerifyRecoverInit)
        && etCryptoResolve(library, "EVP_PKEY_verify_recover", f.pkeyVerifyRecover)
        && etCryptoResolve(library, "OSSL_LIB_CTX_new", f.libCtxNew)
        && etCryptoResolve(library, "OSSL_PROVIDER_load", f.providerLoad)
        && etCryptoResolve(library, "EVP_CIPHER_fetch", f.cipherFetch)
        && etCryptoResolve(library, "EVP_CIPHER_CTX_new", f.cipherCtxNew)
        && etCryptoResolve(library, "EVP_CIPHER_CTX_free", f.cipherCtxFree)
        && etCryptoResolve(library, "EVP_CIPHER_CTX_set_key_length", f.cipherCtxSetKeyLength)
        && etCryptoResolve(library, "EVP_CipherInit_ex2", f.cipherInit)
        && etCryptoResolve(library, "EVP_CipherUpdate", f.cipherUpdate)
        && etCryptoResolve(library, "EVP_CipherFinal_ex", f.cipherFinal)
        && etCryptoResolve(library, "EVP_Digest", f.digest)
        && etCryptoResolve(library, "EVP_sha256", f.sha256);
    if (!complete)
        etCryptoError() = QStringLiteral("libcrypto cannot be used: %1 lacks an entry point").arg(library.fileName());
    return complete ? &functions : nullptr;
}

} // namespace

const ETCryptoLibrary::Functions* ETCryptoLibrary::functions()
{
    static const Functions* const loaded = etCryptoLoad();
    return loaded;
}

QString ETCryptoLibrary::version()
{
    const Functions* crypto = functions();
    const char* text = crypto ? crypto->version(OPENSSL_VERSION_STRING) : nullptr;
    return text ? QString::fromLatin1(text) : QString();
}

QString ETCryptoLibrary::errorString()
{
    // The load writes the reason under the guard of functions()' static.
    functions();
    return etCryptoError();
}

void ETCryptoLibrary::setFileName(const QString& fileName)
{
    etCryptoFileName() = fileName;
}
