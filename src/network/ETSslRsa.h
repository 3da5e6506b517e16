#pragma once

#include <QByteArray>
#include <QString>

typedef struct evp_pkey_st EVP_PKEY;

// RSA and Blowfish on OpenSSL's EVP interface, giving Base64 text back.
// The program uses one path: the retail partner's own login encrypts
// "remote session id|password" with the lab's public key ("PublicKey.pem")
// and sends the Base64 text. RSA uses PKCS#1 v1.5 padding, which the lab
// expects. Exactly the bytes RSA made are encoded (256 for a 2048-bit key,
// 128 for 1024 bits); decryption takes at most the key's size of input.
//
// Blowfish-CBC comes from OpenSSL's legacy provider, loaded for this cipher
// alone into a library context of its own; its key is the first 16 bytes of
// the SHA-256 of the chosen key's public part (DER), its IV fixed. Nothing
// in the program calls it.
//
// usePrivate chooses the key of an operation. An operation whose key is not
// loaded warns "no private rsa key has been loaded" (or public) and fails.
// A local object; not copied.
class ETSslRsa
{
public:
    ETSslRsa();
    ~ETSslRsa();
    ETSslRsa(const ETSslRsa&) = delete;
    ETSslRsa& operator=(const ETSslRsa&) = delete;

    // A PEM RSA private key without pass phrase; replaces a loaded one.
    bool loadPrivateKey(const QString& path);
    // A PEM SubjectPublicKeyInfo RSA key; replaces a loaded one.
    bool loadPublicKey(const QString& path);
    // The private key, then (when it loaded) the public key.
    bool loadKeys(const QString& privatePath, const QString& publicPath);
    bool hasKey(bool usePrivate) const;
    // The key's size in bytes; 0 when not loaded.
    int keyBytes(bool usePrivate) const;

    // Public key: encryption; private key: the signing direction. The
    // output holds exactly the bytes RSA made; empty on failure.
    bool encrypt(const QByteArray& input, QByteArray& output, bool usePrivate);
    // Private key: decryption; public key: recovery of a signature. The
    // input is cut to the key's size.
    bool decrypt(const QByteArray& input, QByteArray& output, bool usePrivate);

    // The text's UTF-8 bytes encrypted, as Base64; empty text on failure.
    bool encryptToBase64(const QString& text, QString& result, bool usePrivate);
    // Base64 decoded, decrypted, as UTF-8 text up to the first zero byte.
    bool decryptFromBase64(const QString& text, QString& result, bool usePrivate);

    // Result unchanged on failure (also when the legacy provider is missing).
    bool encryptBlowfish(const QString& text, QString& result, bool usePrivate);
    bool decryptBlowfish(const QString& text, QString& result, bool usePrivate);

private:
    EVP_PKEY* key(bool usePrivate) const;
    bool blowfish(const QByteArray& input, QByteArray& output, bool encrypting, bool usePrivate);

    EVP_PKEY* m_privateKey = nullptr;
    EVP_PKEY* m_publicKey = nullptr;
};
