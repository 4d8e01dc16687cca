// The exact texts with which native commands reject, with their translations. A page shows a
// rejection through t(), so only a text that matches an entry whole is translated; anything else
// (a device name, a path, a system message) is shown as received.
import {registerMessages} from "./i18n.js";

// Each entry: English, Traditional Chinese, Japanese, Korean. The table keeps its own layout.
// clang-format off
export const nativeErrorMessages = {
    // Login session and the HTTPS transport.
    "登录状态未能确认，请重新登录": [
        "Your session could not be verified. Sign in again.",
        "無法確認登入狀態，請重新登入",
        "ログイン状態を確認できませんでした。もう一度ログインしてください。",
        "로그인 상태를 확인하지 못했습니다. 다시 로그인하세요.",
    ],
    "请求超时，请检查网络后重试": [
        "The request timed out. Check your connection and try again.",
        "請求逾時，請檢查網路後重試",
        "リクエストがタイムアウトしました。接続を確認してもう一度お試しください。",
        "요청 시간이 초과되었습니다. 연결을 확인한 후 다시 시도하세요.",
    ],
    "暂时找不到可用连接，请稍后重试": [
        "No connection is available right now. Try again later.",
        "暫時找不到可用的連線，請稍後重試",
        "現在利用できる接続がありません。しばらくしてからもう一度お試しください。",
        "지금은 사용할 수 있는 연결이 없습니다. 잠시 후 다시 시도하세요.",
    ],
    "服务暂时不可用，请稍后重试": [
        "The service is temporarily unavailable. Try again later.",
        "服務暫時無法使用，請稍後重試",
        "サービスは一時的に利用できません。しばらくしてからもう一度お試しください。",
        "서비스를 일시적으로 사용할 수 없습니다. 잠시 후 다시 시도하세요.",
    ],
    "接收内容失败，请稍后重试": [
        "The response could not be received. Try again later.",
        "接收內容失敗，請稍後重試",
        "応答を受信できませんでした。しばらくしてからもう一度お試しください。",
        "응답을 받지 못했습니다. 잠시 후 다시 시도하세요.",
    ],
    "服务暂时未返回有效数据，请稍后重试": [
        "The service returned an invalid response. Try again later.",
        "服務暫時未傳回有效資料，請稍後重試",
        "サービスから有効な応答がありませんでした。しばらくしてからもう一度お試しください。",
        "서비스가 올바르지 않은 응답을 반환했습니다. 잠시 후 다시 시도하세요.",
    ],
    "暂时无法连接Kavrion，请检查网络或代理设置": [
        "Unable to connect to KAVRION. Check your network or proxy settings.",
        "暫時無法連線至Kavrion，請檢查網路或代理設定",
        "KAVRIONに接続できません。ネットワークまたはプロキシの設定を確認してください。",
        "KAVRION에 연결할 수 없습니다. 네트워크 또는 프록시 설정을 확인하세요.",
    ],
    "网络组件暂时无法初始化，请检查代理设置后重启客户端": [
        "Unable to initialize networking. Check proxy settings and restart the client.",
        "網路元件暫時無法初始化，請檢查代理設定後重新啟動用戶端",
        "ネットワークを初期化できません。プロキシ設定を確認してクライアントを再起動してください。",
        "네트워크를 초기화할 수 없습니다. 프록시 설정을 확인하고 클라이언트를 다시 시작하세요.",
    ],
    "Windows 无法保护或恢复本机登录状态": [
        "Windows could not protect or restore the local sign-in session.",
        "Windows 無法保護或還原本機登入狀態",
        "Windowsがこのデバイスのログイン状態を保護または復元できませんでした。",
        "Windows에서 이 기기의 로그인 상태를 보호하거나 복원하지 못했습니다.",
    ],
    "无法创建登录状态目录": [
        "Unable to create the sign-in session folder.",
        "無法建立登入狀態資料夾",
        "ログイン状態のフォルダーを作成できません。",
        "로그인 상태 폴더를 만들 수 없습니다.",
    ],
    "无法保存登录状态": [
        "Unable to save the sign-in session.",
        "無法儲存登入狀態",
        "ログイン状態を保存できません。",
        "로그인 상태를 저장할 수 없습니다.",
    ],
    "无法保存登录状态，请检查磁盘空间": [
        "Unable to save the sign-in session. Check free disk space.",
        "無法儲存登入狀態，請檢查磁碟空間",
        "ログイン状態を保存できません。ディスクの空き容量を確認してください。",
        "로그인 상태를 저장할 수 없습니다. 디스크 여유 공간을 확인하세요.",
    ],
    "无法更新登录状态，请稍后重试": [
        "Unable to update the sign-in session. Try again later.",
        "無法更新登入狀態，請稍後重試",
        "ログイン状態を更新できません。しばらくしてからもう一度お試しください。",
        "로그인 상태를 업데이트할 수 없습니다. 잠시 후 다시 시도하세요.",
    ],
    "无法安全退出旧账号，登录未开始，请检查本机目录权限": [
        "Unable to safely sign out the previous account. Sign-in has not started. Check local folder permissions.",
        "無法安全登出舊帳號，登入尚未開始，請檢查本機資料夾權限",
        "以前のアカウントから安全にログアウトできないため、ログインを開始していません。ローカルフォルダーの権限を確認してください。",
        "이전 계정에서 안전하게 로그아웃하지 못해 로그인을 시작하지 않았습니다. 로컬 폴더 권한을 확인하세요.",
    ],
    "无法安全退出旧账号，登录未开始，请检查磁盘空间": [
        "Unable to safely sign out the previous account. Sign-in has not started. Check free disk space.",
        "無法安全登出舊帳號，登入尚未開始，請檢查磁碟空間",
        "以前のアカウントから安全にログアウトできないため、ログインを開始していません。ディスクの空き容量を確認してください。",
        "이전 계정에서 안전하게 로그아웃하지 못해 로그인을 시작하지 않았습니다. 디스크 여유 공간을 확인하세요.",
    ],
    "无法完成登录状态的安全保存": [
        "Unable to securely save the sign-in session.",
        "無法完成登入狀態的安全儲存",
        "ログイン状態を安全に保存できません。",
        "로그인 상태를 안전하게 저장할 수 없습니다.",
    ],
    "服务端没有建立新的登录状态，请重新登录": [
        "The server did not establish a new session. Sign in again.",
        "伺服器未建立新的登入狀態，請重新登入",
        "サーバーで新しいログイン状態が作成されませんでした。もう一度ログインしてください。",
        "서버에서 새 로그인 상태를 만들지 않았습니다. 다시 로그인하세요.",
    ],
    "登录状态已变化，请重新加载当前内容": [
        "Your session changed. Reload the current content.",
        "登入狀態已變更，請重新載入目前內容",
        "ログイン状態が変わりました。現在の内容を再読み込みしてください。",
        "로그인 상태가 변경되었습니다. 현재 내용을 다시 불러오세요.",
    ],
    "登录状态暂时不可用": [
        "Your session is temporarily unavailable.",
        "登入狀態暫時無法使用",
        "ログイン状態を一時的に利用できません。",
        "로그인 상태를 일시적으로 사용할 수 없습니다.",
    ],
    "登录状态无效，请重新登录": [
        "Your session is invalid. Sign in again.",
        "登入狀態無效，請重新登入",
        "ログイン状態が無効です。もう一度ログインしてください。",
        "로그인 상태가 올바르지 않습니다. 다시 로그인하세요.",
    ],
    "登录状态已变化，请重新登录": [
        "Your session changed. Sign in again.",
        "登入狀態已變更，請重新登入",
        "ログイン状態が変わりました。もう一度ログインしてください。",
        "로그인 상태가 변경되었습니다. 다시 로그인하세요.",
    ],
    "提交内容过大，请精简后重试": [
        "The request is too large. Shorten it and try again.",
        "提交內容過大，請精簡後重試",
        "送信内容が大きすぎます。短くしてもう一度お試しください。",
        "보낼 내용이 너무 큽니다. 줄인 후 다시 시도하세요.",
    ],
    "返回内容过大，请缩小查询范围": [
        "The response is too large. Narrow your query.",
        "回傳內容過大，請縮小查詢範圍",
        "応答が大きすぎます。検索範囲を絞ってください。",
        "응답이 너무 큽니다. 조회 범위를 좁히세요.",
    ],
    "服务端登录状态格式无效": [
        "The server sent a malformed session.",
        "伺服器的登入狀態格式無效",
        "サーバーのログイン状態の形式が無効です。",
        "서버의 로그인 상태 형식이 올바르지 않습니다.",
    ],
    "服务端登录状态的安全属性无效": [
        "The server's session lacks the required security attributes.",
        "伺服器登入狀態的安全屬性無效",
        "サーバーのログイン状態のセキュリティ属性が無効です。",
        "서버 로그인 상태의 보안 속성이 올바르지 않습니다.",
    ],
    "服务端登录状态缺少有效期": [
        "The server's session has no expiry.",
        "伺服器的登入狀態缺少有效期限",
        "サーバーのログイン状態に有効期限がありません。",
        "서버의 로그인 상태에 유효 기간이 없습니다.",
    ],
    "本机安全存储不可用，登录未开始": [
        "Secure storage on this computer is unavailable. Sign-in has not started.",
        "本機安全儲存區無法使用，尚未開始登入",
        "このコンピューターの安全な保存領域を利用できません。ログインは開始されていません。",
        "이 컴퓨터의 보안 저장소를 사용할 수 없습니다. 로그인이 시작되지 않았습니다.",
    ],
    "本机安全存储不可用，暂时无法登录": [
        "Secure storage on this computer is unavailable. Sign-in is not possible right now.",
        "本機安全儲存區無法使用，暫時無法登入",
        "このコンピューターの安全な保存領域を利用できないため、現在ログインできません。",
        "이 컴퓨터의 보안 저장소를 사용할 수 없어 지금은 로그인할 수 없습니다.",
    ],
    "本机登录状态无法恢复，请重新登录": [
        "The saved session on this computer could not be restored. Sign in again.",
        "無法還原本機的登入狀態，請重新登入",
        "このコンピューターに保存されたログイン状態を復元できませんでした。もう一度ログインしてください。",
        "이 컴퓨터에 저장된 로그인 상태를 복원하지 못했습니다. 다시 로그인하세요.",
    ],
    "未能安全保存登录状态，本次登录未完成，请检查磁盘空间或目录权限后重试": [
        "Your session could not be saved securely, so this sign-in did not complete. Check disk space or folder permissions and try again.",
        "未能安全儲存登入狀態，本次登入未完成，請檢查磁碟空間或資料夾權限後重試",
        "ログイン状態を安全に保存できなかったため、今回のログインは完了していません。ディスクの空き容量またはフォルダーの権限を確認してもう一度お試しください。",
        "로그인 상태를 안전하게 저장하지 못해 이번 로그인이 완료되지 않았습니다. 디스크 공간이나 폴더 권한을 확인한 후 다시 시도하세요.",
    ],

    // Device diagnostics: the power recovery record and its folder, system settings shortcuts.
    "无法读取电源恢复记录": [
        "Unable to read the power recovery record.",
        "無法讀取電源復原紀錄",
        "電源の復元記録を読み込めません。",
        "전원 복원 기록을 읽을 수 없습니다.",
    ],
    "电源恢复记录读取失败": [
        "Failed to read the power recovery record.",
        "電源復原紀錄讀取失敗",
        "電源の復元記録の読み込みに失敗しました。",
        "전원 복원 기록을 읽지 못했습니다.",
    ],
    "电源恢复记录无效": [
        "The power recovery record is invalid.",
        "電源復原紀錄無效",
        "電源の復元記録が無効です。",
        "전원 복원 기록이 올바르지 않습니다.",
    ],
    "电源恢复记录内容无效": [
        "The contents of the power recovery record are invalid.",
        "電源復原紀錄的內容無效",
        "電源の復元記録の内容が無効です。",
        "전원 복원 기록의 내용이 올바르지 않습니다.",
    ],
    "恢复目录不可用": [
        "The recovery folder is unavailable.",
        "復原資料夾無法使用",
        "復元フォルダーを利用できません。",
        "복원 폴더를 사용할 수 없습니다.",
    ],
    "无法创建恢复目录，未改动系统设置": [
        "Unable to create the recovery folder. System settings were not changed.",
        "無法建立復原資料夾，未變更系統設定",
        "復元フォルダーを作成できません。システム設定は変更されていません。",
        "복원 폴더를 만들 수 없습니다. 시스템 설정은 변경되지 않았습니다.",
    ],
    "无法生成恢复记录": [
        "Unable to create a recovery record.",
        "無法產生復原紀錄",
        "復元記録を作成できません。",
        "복원 기록을 만들 수 없습니다.",
    ],
    "恢复记录未能写入磁盘，未改动系统设置": [
        "The recovery record could not be written to disk. System settings were not changed.",
        "復原紀錄未能寫入磁碟，未變更系統設定",
        "復元記録をディスクに書き込めませんでした。システム設定は変更されていません。",
        "복원 기록을 디스크에 쓰지 못했습니다. 시스템 설정은 변경되지 않았습니다.",
    ],
    "不支持这个系统设置入口": [
        "This system settings destination is not supported.",
        "不支援這個系統設定入口",
        "このシステム設定の項目には対応していません。",
        "이 시스템 설정 항목은 지원되지 않습니다.",
    ],
    "无法找到Kavrion设置目录": [
        "Unable to locate the KAVRION settings folder.",
        "無法找到Kavrion設定目錄",
        "KAVRIONの設定フォルダーが見つかりません。",
        "KAVRION 설정 폴더를 찾을 수 없습니다.",
    ],

    // Machine inventory, resource sampling and power plans.
    "设备配置仍在读取或状态不可用，请稍后重试": [
        "Device information is still being read or its status is unavailable. Try again later.",
        "裝置設定仍在讀取或狀態無法使用，請稍後重試",
        "デバイス情報を読み込み中か、状態を取得できません。しばらくしてからもう一度お試しください。",
        "기기 정보를 읽는 중이거나 상태를 확인할 수 없습니다. 잠시 후 다시 시도하세요.",
    ],
    "登录状态已变化，设备配置结果未返回": [
        "Your session changed. Device information was not returned.",
        "登入狀態已變更，未傳回裝置設定結果",
        "ログイン状態が変わったため、デバイス情報は返されませんでした。",
        "로그인 상태가 변경되어 기기 정보가 반환되지 않았습니다.",
    ],
    "读取设备配置响应较慢，请稍后重试": [
        "Reading device information is taking too long. Try again later.",
        "讀取裝置設定的回應較慢，請稍後重試",
        "デバイス情報の読み込みに時間がかかっています。しばらくしてからもう一度お試しください。",
        "기기 정보를 읽는 데 시간이 오래 걸립니다. 잠시 후 다시 시도하세요.",
    ],
    "设备配置读取任务未完成": [
        "The device information request did not complete.",
        "裝置設定讀取作業未完成",
        "デバイス情報の読み込みが完了しませんでした。",
        "기기 정보 읽기 작업이 완료되지 않았습니다.",
    ],
    "采样仍在进行或状态不可用，请稍后重试": [
        "Sampling is still in progress or its status is unavailable. Try again later.",
        "取樣仍在進行或狀態無法使用，請稍後重試",
        "サンプリング中か、状態を取得できません。しばらくしてからもう一度お試しください。",
        "샘플링이 아직 진행 중이거나 상태를 확인할 수 없습니다. 잠시 후 다시 시도하세요.",
    ],
    "电源设置正在处理中，请稍后重试": [
        "A power settings action is in progress. Try again later.",
        "電源設定正在處理中，請稍後重試",
        "電源設定を処理中です。しばらくしてからもう一度お試しください。",
        "전원 설정을 처리하는 중입니다. 잠시 후 다시 시도하세요.",
    ],
    "电源信息读取任务未完成": [
        "The power information request did not complete.",
        "電源資訊讀取作業未完成",
        "電源情報の読み込みが完了しませんでした。",
        "전원 정보 읽기 작업이 완료되지 않았습니다.",
    ],
    "电源设置任务未完成，请重新检查当前计划": [
        "The power settings action did not complete. Check the current plan again.",
        "電源設定作業未完成，請重新檢查目前的計劃",
        "電源設定が完了しませんでした。現在のプランをもう一度確認してください。",
        "전원 설정 작업이 완료되지 않았습니다. 현재 전원 관리 옵션을 다시 확인하세요.",
    ],
    "电源恢复任务未完成，请重新检查当前计划": [
        "Power restoration did not complete. Check the current plan again.",
        "電源復原作業未完成，請重新檢查目前的計劃",
        "電源の復元が完了しませんでした。現在のプランをもう一度確認してください。",
        "전원 복원 작업이 완료되지 않았습니다. 현재 전원 관리 옵션을 다시 확인하세요.",
    ],
    "系统设置未能打开": [
        "System settings could not be opened.",
        "系統設定未能開啟",
        "システム設定を開けませんでした。",
        "시스템 설정을 열지 못했습니다.",
    ],
    "不支持修改这个电源计划": [
        "Changing this power plan is not supported.",
        "不支援修改這個電源計劃",
        "この電源プランの変更には対応していません。",
        "이 전원 관리 옵션은 변경할 수 없습니다.",
    ],
    "Windows 未能打开系统设置": [
        "Windows could not open system settings.",
        "Windows 未能開啟系統設定",
        "Windowsでシステム設定を開けませんでした。",
        "Windows에서 시스템 설정을 열지 못했습니다.",
    ],
    "设备配置读取目前仅支持 Windows": [
        "Reading device information currently requires Windows.",
        "讀取裝置設定目前僅支援 Windows",
        "デバイス情報の読み込みは現在Windowsのみ対応しています。",
        "기기 정보 읽기는 현재 Windows에서만 지원됩니다.",
    ],
    "设备诊断目前仅支持 Windows": [
        "Device diagnostics currently requires Windows.",
        "裝置診斷目前僅支援 Windows",
        "デバイス診断は現在Windowsのみ対応しています。",
        "기기 진단은 현재 Windows에서만 지원됩니다.",
    ],
    "仅支持 Windows 电源计划": [
        "Only Windows power plans are supported.",
        "僅支援 Windows 電源計劃",
        "Windowsの電源プランのみ対応しています。",
        "Windows 전원 관리 옵션만 지원됩니다.",
    ],
    "仅支持 Windows 系统设置": [
        "Only Windows system settings are supported.",
        "僅支援 Windows 系統設定",
        "Windowsのシステム設定のみ対応しています。",
        "Windows 시스템 설정만 지원됩니다.",
    ],

    // Desktop and wallpaper preview.
    "桌面预览仍在读取，请稍后重试": [
        "The desktop preview is still loading. Try again later.",
        "桌面預覽仍在讀取，請稍後重試",
        "デスクトップのプレビューを読み込み中です。しばらくしてからもう一度お試しください。",
        "바탕 화면 미리 보기를 아직 불러오는 중입니다. 잠시 후 다시 시도하세요.",
    ],
    "登录状态已变化，请重新登录后读取桌面预览": [
        "Your session changed. Sign in again to read the desktop preview.",
        "登入狀態已變更，請重新登入後讀取桌面預覽",
        "ログイン状態が変わりました。もう一度ログインしてからデスクトップのプレビューを読み込んでください。",
        "로그인 상태가 변경되었습니다. 다시 로그인한 후 바탕 화면 미리 보기를 불러오세요.",
    ],
    "登录状态已变化，桌面预览结果未返回": [
        "Your session changed. The desktop preview was not returned.",
        "登入狀態已變更，未傳回桌面預覽結果",
        "ログイン状態が変わったため、デスクトップのプレビューは返されませんでした。",
        "로그인 상태가 변경되어 바탕 화면 미리 보기가 반환되지 않았습니다.",
    ],
    "读取桌面预览响应较慢，请稍后重试": [
        "Reading the desktop preview is taking too long. Try again later.",
        "讀取桌面預覽的回應較慢，請稍後重試",
        "デスクトップのプレビューの読み込みに時間がかかっています。しばらくしてからもう一度お試しください。",
        "바탕 화면 미리 보기를 불러오는 데 시간이 오래 걸립니다. 잠시 후 다시 시도하세요.",
    ],
    "桌面预览读取任务未完成": [
        "The desktop preview request did not complete.",
        "桌面預覽讀取作業未完成",
        "デスクトップのプレビューの読み込みが完了しませんでした。",
        "바탕 화면 미리 보기 작업이 완료되지 않았습니다.",
    ],
    "壁纸预览读取超时": [
        "Wallpaper preview timed out.",
        "桌布預覽讀取逾時",
        "壁紙のプレビューの読み込みがタイムアウトしました。",
        "배경 화면 미리 보기 시간이 초과되었습니다.",
    ],
    "暂时无法读取系统壁纸": [
        "Unable to read the system wallpaper right now.",
        "暫時無法讀取系統桌布",
        "現在システムの壁紙を読み込めません。",
        "지금은 시스템 배경 화면을 읽을 수 없습니다.",
    ],
    "壁纸文件过大或不可用": [
        "The wallpaper file is too large or unavailable.",
        "桌布檔案過大或無法使用",
        "壁紙ファイルが大きすぎるか、利用できません。",
        "배경 화면 파일이 너무 크거나 사용할 수 없습니다.",
    ],
    "暂不支持这种壁纸格式": [
        "This wallpaper format is not supported yet.",
        "暫不支援這種桌布格式",
        "この壁紙の形式にはまだ対応していません。",
        "이 배경 화면 형식은 아직 지원되지 않습니다.",
    ],
    "壁纸格式或尺寸暂不支持": [
        "This wallpaper format or size is not supported yet.",
        "桌布格式或尺寸暫不支援",
        "この壁紙の形式またはサイズにはまだ対応していません。",
        "이 배경 화면 형식 또는 크기는 아직 지원되지 않습니다.",
    ],
    "壁纸尺寸过大，暂时无法预览": [
        "This wallpaper is too large to preview.",
        "桌布尺寸過大，暫時無法預覽",
        "壁紙が大きすぎるため、プレビューできません。",
        "배경 화면이 너무 커서 미리 볼 수 없습니다.",
    ],
    "壁纸暂时无法解码": [
        "Unable to decode the wallpaper right now.",
        "桌布暫時無法解碼",
        "現在壁紙をデコードできません。",
        "지금은 배경 화면을 디코딩할 수 없습니다.",
    ],
    "壁纸预览生成失败": [
        "Wallpaper preview could not be generated.",
        "桌布預覽產生失敗",
        "壁紙のプレビューを作成できませんでした。",
        "배경 화면 미리 보기를 만들지 못했습니다.",
    ],
    "暂时无法确认当前桌面壁纸来源": [
        "Unable to determine the current wallpaper source.",
        "暫時無法確認目前桌布的來源",
        "現在の壁紙の提供元を特定できません。",
        "현재 배경 화면의 출처를 확인할 수 없습니다.",
    ],
    "Wallpaper Engine 正在运行，但暂时无法读取预览": [
        "Wallpaper Engine is running, but its preview cannot be read right now.",
        "Wallpaper Engine 正在執行，但暫時無法讀取預覽",
        "Wallpaper Engineは実行中ですが、現在プレビューを読み込めません。",
        "Wallpaper Engine이 실행 중이지만 지금은 미리 보기를 읽을 수 없습니다.",
    ],
    "Wallpaper Engine 暂时无法提供当前壁纸": [
        "Wallpaper Engine cannot provide the current wallpaper right now.",
        "Wallpaper Engine 暫時無法提供目前的桌布",
        "Wallpaper Engineは現在の壁紙を提供できません。",
        "Wallpaper Engine에서 지금은 현재 배경 화면을 제공할 수 없습니다.",
    ],
    "Wallpaper Engine 未返回当前壁纸": [
        "Wallpaper Engine did not return the current wallpaper.",
        "Wallpaper Engine 未傳回目前的桌布",
        "Wallpaper Engineから現在の壁紙が返されませんでした。",
        "Wallpaper Engine에서 현재 배경 화면을 반환하지 않았습니다.",
    ],
    "当前动态壁纸的静态预览暂时不可用": [
        "A still preview of the current live wallpaper is temporarily unavailable.",
        "目前動態桌布的靜態預覽暫時無法使用",
        "現在のライブ壁紙の静止プレビューは一時的に利用できません。",
        "현재 라이브 배경 화면의 정지 미리 보기를 일시적으로 사용할 수 없습니다.",
    ],
    "当前动态壁纸的静态预览格式暂不支持": [
        "The still preview format of this live wallpaper is not supported yet.",
        "目前動態桌布的靜態預覽格式暫不支援",
        "このライブ壁紙の静止プレビューの形式にはまだ対応していません。",
        "이 라이브 배경 화면의 정지 미리 보기 형식은 아직 지원되지 않습니다.",
    ],

    // Peripherals, headsets and the training preferences read-back.
    "外设型号仍在读取，请稍后重试": [
        "Peripheral models are still being read. Try again later.",
        "周邊設備型號仍在讀取，請稍後重試",
        "周辺機器のモデルを読み込み中です。しばらくしてからもう一度お試しください。",
        "주변기기 모델을 아직 읽는 중입니다. 잠시 후 다시 시도하세요.",
    ],
    "登录状态已变化，请重新登录后读取外设": [
        "Your session changed. Sign in again to read peripherals.",
        "登入狀態已變更，請重新登入後讀取周邊設備",
        "ログイン状態が変わりました。もう一度ログインしてから周辺機器を読み込んでください。",
        "로그인 상태가 변경되었습니다. 다시 로그인한 후 주변기기를 읽으세요.",
    ],
    "登录状态已变化，外设型号结果未返回": [
        "Your session changed. Peripheral model information was not returned.",
        "登入狀態已變更，未傳回周邊設備型號結果",
        "ログイン状態が変わったため、周辺機器のモデル情報は返されませんでした。",
        "로그인 상태가 변경되어 주변기기 모델 정보가 반환되지 않았습니다.",
    ],
    "外设响应较慢，可先手动填写型号": [
        "Peripherals are taking longer to respond. You can enter models manually.",
        "周邊設備回應較慢，可先手動填寫型號",
        "周辺機器の応答に時間がかかっています。モデルを手動で入力することもできます。",
        "주변기기 응답이 늦습니다. 모델을 직접 입력할 수 있습니다.",
    ],
    "外设型号读取未完成": [
        "Peripheral model detection did not complete.",
        "周邊設備型號讀取未完成",
        "周辺機器のモデルの検出が完了しませんでした。",
        "주변기기 모델 감지가 완료되지 않았습니다.",
    ],
    "耳机设备信息暂时不可用": [
        "Headphone information is temporarily unavailable.",
        "耳機裝置資訊暫時無法使用",
        "ヘッドホンの情報は一時的に利用できません。",
        "헤드폰 정보를 일시적으로 사용할 수 없습니다.",
    ],
    "播放设备信息暂时不可用": [
        "Playback device information is temporarily unavailable.",
        "播放裝置資訊暫時無法使用",
        "再生デバイスの情報は一時的に利用できません。",
        "재생 장치 정보를 일시적으로 사용할 수 없습니다.",
    ],
    "部分耳机设备响应较慢，可稍后刷新": [
        "Some headphones are taking longer to respond. Refresh later.",
        "部分耳機裝置回應較慢，可稍後重新整理",
        "一部のヘッドホンの応答に時間がかかっています。しばらくしてから更新してください。",
        "일부 헤드폰의 응답이 늦습니다. 잠시 후 새로 고치세요.",
    ],
    "训练参数仍在读取，请稍后重试": [
        "Training preferences are still being read. Try again later.",
        "訓練參數仍在讀取，請稍後重試",
        "トレーニング設定を読み込み中です。しばらくしてからもう一度お試しください。",
        "훈련 설정을 아직 읽는 중입니다. 잠시 후 다시 시도하세요.",
    ],
};
// clang-format on

registerMessages(nativeErrorMessages);
