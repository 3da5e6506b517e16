/*
 * Loads OpenSSL's libcrypto at run time and fills one table of function pointers from it.
 * functions() runs the load once and keeps its result, and version() and errorString() go through
 * it, so either can be the call that triggers the load. The table and the library object are
 * function-local statics shared by all callers. A different file name has to be set before any of
 * those calls.
 */
#include "ETCryptoLibrary.h"

#include "ETLoadedLibrary.h"

namespace {

// Built on first use, so setFileName(), the load and errorString() all work on the same object,
// whichever comes first.
ETLoadedLibrary& etCryptoLibrary()
{
    static ETLoadedLibrary library("ETCryptoLibrary", "libcrypto", "crypto", 3);
    return library;
}

// libcrypto by its ABI version (OpenSSL 3, whose interfaces the program
// uses), once; never unloaded.
const ETCryptoLibrary::Functions* etCryptoLoad()
{
    ETLoadedLibrary& library = etCryptoLibrary();
    if (!library.load())
        return nullptr;
    // Static, because callers keep the pointer to this table after the load has returned.
    static ETCryptoLibrary::Functions functions;
    ETCryptoLibrary::Functions& f = functions;
    // The chain stops at the first name that does not resolve and leaves the later pointers null,
    // so a partly filled table is not handed out. The names are plain strings: the compiler cannot
    // tell when one is paired with the wrong field, so a new entry needs its name and its field in
    // Functions checked together.
    const bool complete = library.resolve("OpenSSL_version", f.version)
        && library.resolve("CRYPTO_free", f.cryptoFree)
        && library.resolve("BIO_new_file", f.bioNewFile)
        && library.resolve("BIO_free", f.bioFree)
        && library.resolve("PEM_read_bio_PrivateKey", f.pemReadPrivateKey)
        && library.resolve("PEM_read_bio_PUBKEY", f.pemReadPublicKey)
        && library.resolve("i2d_PUBKEY", f.publicKeyToDer)
        && library.resolve("EVP_PKEY_is_a", f.pkeyIsA)
        && library.resolve("EVP_PKEY_free", f.pkeyFree)
        && library.resolve("EVP_PKEY_get_size", f.pkeyGetSize)
        && library.resolve("EVP_PKEY_CTX_new_from_pkey", f.pkeyCtxNewFromPkey)
        && library.resolve("EVP_PKEY_CTX_free", f.pkeyCtxFree)
        && library.resolve("EVP_PKEY_CTX_set_rsa_padding", f.pkeyCtxSetRsaPadding)
        && library.resolve("EVP_PKEY_encrypt_init", f.pkeyEncryptInit)
        && library.resolve("EVP_PKEY_encrypt", f.pkeyEncrypt)
        && library.resolve("EVP_PKEY_decrypt_init", f.pkeyDecryptInit)
        && library.resolve("EVP_PKEY_decrypt", f.pkeyDecrypt)
        && library.resolve("EVP_PKEY_sign_init", f.pkeySignInit)
        && library.resolve("EVP_PKEY_sign", f.pkeySign)
        && library.resolve("EVP_PKEY_verify_recover_init", f.pkeyVerifyRecoverInit)
        && library.resolve("EVP_PKEY_verify_recover", f.pkeyVerifyRecover)
        && library.resolve("OSSL_LIB_CTX_new", f.libCtxNew)
        && library.resolve("OSSL_PROVIDER_load", f.providerLoad)
        && library.resolve("EVP_CIPHER_fetch", f.cipherFetch)
        && library.resolve("EVP_CIPHER_CTX_new", f.cipherCtxNew)
        && library.resolve("EVP_CIPHER_CTX_free", f.cipherCtxFree)
        && library.resolve("EVP_CIPHER_CTX_set_key_length", f.cipherCtxSetKeyLength)
        && library.resolve("EVP_CipherInit_ex2", f.cipherInit)
        && library.resolve("EVP_CipherUpdate", f.cipherUpdate)
        && library.resolve("EVP_CipherFinal_ex", f.cipherFinal)
        && library.resolve("EVP_Digest", f.digest)
        && library.resolve("EVP_sha256", f.sha256);
    // The library itself did load at this point, so its object has to be told that it cannot be
    // used after all.
    if (!complete)
        library.markIncomplete();
    return complete ? &functions : nullptr;
}

} // namespace

const ETCryptoLibrary::Functions* ETCryptoLibrary::functions()
{
    // C++ initialises a local static once and makes other threads wait meanwhile. A null result is
    // kept as well, so a failed load is not tried again.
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
    return etCryptoLibrary().errorString();
}

void ETCryptoLibrary::setFileName(const QString& fileName)
{
    etCryptoLibrary().setFileName(fileName);
}
