// OpenSSL's libcrypto, loaded when the retail partner's login (RSA) or the
// About text first needs it. The program does not link it: linked, every
// start would map and relocate the largest library the program uses, for
// a login that most runs never make. functions() loads it once, from any
// thread, and hands out the entry points the program uses; when the library
// or one of them is missing it logs why, once, and gives nothing (no key
// can then be read, so every operation fails as one without a key).
#pragma once

#include <openssl/bio.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/provider.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <QString>

class ETCryptoLibrary
{
public:
    struct Functions
    {
        decltype(&OpenSSL_version) version = nullptr;
        decltype(&CRYPTO_free) cryptoFree = nullptr;
        decltype(&BIO_new_file) bioNewFile = nullptr;
        decltype(&BIO_free) bioFree = nullptr;
        decltype(&PEM_read_bio_PrivateKey) pemReadPrivateKey = nullptr;
        decltype(&PEM_read_bio_PUBKEY) pemReadPublicKey = nullptr;
        decltype(&i2d_PUBKEY) publicKeyToDer = nullptr;
        decltype(&EVP_PKEY_is_a) pkeyIsA = nullptr;
        decltype(&EVP_PKEY_free) pkeyFree = nullptr;
        decltype(&EVP_PKEY_get_size) pkeyGetSize = nullptr;
        decltype(&EVP_PKEY_CTX_new_from_pkey) pkeyCtxNewFromPkey = nullptr;
        decltype(&EVP_PKEY_CTX_free) pkeyCtxFree = nullptr;
        decltype(&EVP_PKEY_CTX_set_rsa_padding) pkeyCtxSetRsaPadding = nullptr;
        decltype(&EVP_PKEY_encrypt_init) pkeyEncryptInit = nullptr;
        decltype(&EVP_PKEY_encrypt) pkeyEncrypt = nullptr;
        decltype(&EVP_PKEY_decrypt_init) pkeyDecryptInit = nullptr;
        decltype(&EVP_PKEY_decrypt) pkeyDecrypt = nullptr;
        decltype(&EVP_PKEY_sign_init) pkeySignInit = nullptr;
        decltype(&EVP_PKEY_sign) pkeySign = nullptr;
        decltype(&EVP_PKEY_verify_recover_init) pkeyVerifyRecoverInit = nullptr;
        decltype(&EVP_PKEY_verify_recover) pkeyVerifyRecover = nullptr;
        decltype(&OSSL_LIB_CTX_new) libCtxNew = nullptr;
        decltype(&OSSL_PROVIDER_load) providerLoad = nullptr;
        decltype(&EVP_CIPHER_fetch) cipherFetch = nullptr;
        decltype(&EVP_CIPHER_CTX_new) cipherCtxNew = nullptr;
        decltype(&EVP_CIPHER_CTX_free) cipherCtxFree = nullptr;
        decltype(&EVP_CIPHER_CTX_set_key_length) cipherCtxSetKeyLength = nullptr;
        decltype(&EVP_CipherInit_ex2) cipherInit = nullptr;
        decltype(&EVP_CipherUpdate) cipherUpdate = nullptr;
        decltype(&EVP_CipherFinal_ex) cipherFinal = nullptr;
        decltype(&EVP_Digest) digest = nullptr;
        decltype(&EVP_sha256) sha256 = nullptr;
    };

    // The entry points, loaded on the first call; null when libcrypto cannot
    // be loaded.
    static const Functions* functions();
    // The version text OpenSSL reports ("3.0.17"); empty when it cannot be
    // loaded.
    static QString version();
    // Why libcrypto cannot be used ("libcrypto cannot be loaded: ..."), loading it
    // if nobody has asked yet; empty when it is loaded.
    static QString errorString();
    // The file loaded in place of the system's libcrypto; only before the
    // first load (tests name one that cannot be loaded).
    static void setFileName(const QString& fileName);
};
