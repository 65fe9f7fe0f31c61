#pragma once
// The folders of the settings files and of saved images and backups, under the user's home.
#include <string>

// The label of the folder the settings live in, below the user's configuration folder.
inline constexpr char kSettingsFolderLabel[] = "org.capdeck.tether";

namespace settings {

std::string SettingsFolder();    // <config>/<label>/Capdeck
std::string ConditionsFolder();  // SettingsFolder()/CONDITIONS
std::string ModuleFolder();      // the folder of the bundle's module path
// Creates the folder with all missing parents; true when it exists then.
bool MakeFolders(const std::string& folder);
bool FolderExists(const std::string& folder);

}  // namespace settings

// The C forms: each writes a zero-terminated path of at most 259 characters into path, which holds
// 260 bytes or more.
void MakeDafaultPathForMac(char* path, int flag);
void GetDefaultPath(char* path, int flag);
void GetUserDocumentsPath(char* path, int flag);
void MakeUserDocumentsPath(char* path);
void GetUserPicturesPath(char* path);

namespace settings {
std::string DefaultPath(int flag, bool create);
std::string UserDocumentsPath(int flag);
std::string MadeUserDocumentsPath();
std::string UserPicturesPath();
}  // namespace settings
