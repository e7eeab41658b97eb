#pragma once

#include <jni.h>

#include <string>

// These go through UTF-16: the "UTF" functions of JNI use a variant of UTF-8 that garbles emoji.

/// Null reads as empty.
std::string fromJava(JNIEnv* env, jstring text);
/// A new local reference.
jstring toJava(JNIEnv* env, const std::string& text);
