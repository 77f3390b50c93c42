#pragma once
// Reads a sound file as the game would: a decoder opens the bytes as a file
// of the work folder and reads them to the end, whole or in the pieces a
// streamed sound asks for (the input's first byte chooses).

#include <string>

class CSoundDecoder;

// Writes the input (its choice byte taken off) as the named work file, opens
// it with the decoder and reads it to the end.
void DecodeSoundInput(CSoundDecoder& decoder, const std::string& bytes, const std::string& fileName);
