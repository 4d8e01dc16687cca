// The service's account and sign-in messages as the service sends them, and the API client's own
// fallback texts, with their translations. A text is translated only when it matches an entry whole,
// so user data and unknown server texts are shown as they came.
import {registerMessages} from "./i18n.js";

// Each entry: English, Traditional Chinese, Japanese, Korean. The table keeps its own layout.
// clang-format off
export const apiErrorMessages = {
    // Password reset request.
    "请输入有效邮箱地址": [
        "Enter a valid email address.",
        "請輸入有效的電子郵件地址",
        "有効なメールアドレスを入力してください。",
        "올바른 이메일 주소를 입력하세요.",
    ],
    "密码重置服务暂时不可用，请稍后再试": [
        "Password reset is temporarily unavailable. Try again later.",
        "密碼重設服務暫時無法使用，請稍後再試",
        "パスワードの再設定は現在利用できません。しばらくしてからもう一度お試しください。",
        "비밀번호 재설정을 일시적으로 사용할 수 없습니다. 잠시 후 다시 시도하세요.",
    ],
    "请求过于频繁，请一小时后再试": [
        "Too many requests. Try again in an hour.",
        "請求過於頻繁，請一小時後再試",
        "リクエストが多すぎます。1 時間後にもう一度お試しください。",
        "요청이 너무 많습니다. 1시간 후에 다시 시도하세요.",
    ],
    "如果该邮箱对应可用的已验证账户，我们会发送重置邮件。请检查收件箱和垃圾邮件": [
        "If this email belongs to an active, verified account, we'll send a reset email. Check your inbox and spam folder.",
        "如果此電子郵件對應可用的已驗證帳戶，我們會寄出重設郵件。請查看收件匣和垃圾郵件",
        "このメールアドレスが有効な確認済みアカウントのものであれば、再設定メールを送信します。受信トレイと迷惑メールフォルダーを確認してください",
        "이 이메일이 사용 가능한 인증된 계정에 해당하면 재설정 메일을 보내 드립니다. 받은편지함과 스팸함을 확인하세요",
    ],
    // Sign-in.
    "请输入邮箱和密码": [
        "Enter your email and password.",
        "請輸入電子郵件和密碼",
        "メールアドレスとパスワードを入力してください。",
        "이메일과 비밀번호를 입력하세요.",
    ],
    "登录尝试过于频繁，请 15 分钟后再试。": [
        "Too many sign-in attempts. Try again in 15 minutes.",
        "登入嘗試過於頻繁，請 15 分鐘後再試。",
        "ログインの試行回数が多すぎます。15 分後にもう一度お試しください。",
        "로그인 시도가 너무 많습니다. 15분 후에 다시 시도하세요.",
    ],
    "该账户登录尝试过于频繁，请一小时后再试。": [
        "Too many sign-in attempts for this account. Try again in an hour.",
        "此帳戶的登入嘗試過於頻繁，請一小時後再試。",
        "このアカウントのログイン試行回数が多すぎます。1 時間後にもう一度お試しください。",
        "이 계정의 로그인 시도가 너무 많습니다. 1시간 후에 다시 시도하세요.",
    ],
    "邮箱或密码不正确": [
        "Incorrect email or password.",
        "電子郵件或密碼不正確",
        "メールアドレスまたはパスワードが正しくありません",
        "이메일 또는 비밀번호가 올바르지 않습니다",
    ],
    "该账户已被停用，请联系管理员": [
        "This account has been disabled. Contact an administrator.",
        "此帳戶已停用，請聯絡管理員",
        "このアカウントは無効になっています。管理者に連絡してください",
        "이 계정은 비활성화되었습니다. 관리자에게 문의하세요",
    ],
    "请先完成邮箱验证后再登录": [
        "Verify your email before signing in.",
        "請先完成電子郵件驗證再登入",
        "ログインする前にメールアドレスの確認を完了してください",
        "로그인하기 전에 이메일 인증을 완료하세요",
    ],
    "账户状态已变化，请使用当前密码重新登录": [
        "Your account has changed. Sign in again with your current password.",
        "帳戶狀態已變更，請使用目前的密碼重新登入",
        "アカウントの状態が変わりました。現在のパスワードでもう一度ログインしてください",
        "계정 상태가 변경되었습니다. 현재 비밀번호로 다시 로그인하세요",
    ],
    "登录服务暂时不可用，请稍后再试。": [
        "Sign-in is temporarily unavailable. Try again later.",
        "登入服務暫時無法使用，請稍後再試。",
        "ログインサービスは現在利用できません。しばらくしてからもう一度お試しください。",
        "로그인 서비스를 일시적으로 사용할 수 없습니다. 잠시 후 다시 시도하세요.",
    ],
    "请求格式无效": [
        "Invalid request format.",
        "請求格式無效",
        "リクエストの形式が無効です",
        "요청 형식이 올바르지 않습니다",
    ],
    // Registration.
    "请先阅读并同意服务条款与隐私政策": [
        "Read and accept the Terms of Service and Privacy Policy first.",
        "請先閱讀並同意服務條款與隱私權政策",
        "利用規約とプライバシーポリシーを読んで同意してください",
        "서비스 약관과 개인정보 처리방침을 읽고 동의하세요",
    ],
    "注册服务正在安全配置中，请稍后再试。": [
        "Registration is being securely set up. Try again later.",
        "註冊服務正在進行安全設定，請稍後再試。",
        "登録サービスは安全設定中です。しばらくしてからもう一度お試しください。",
        "가입 서비스를 안전하게 설정하는 중입니다. 잠시 후 다시 시도하세요.",
    ],
    "注册请求过于频繁，请稍后再试。": [
        "Too many registration requests. Try again later.",
        "註冊請求過於頻繁，請稍後再試。",
        "登録リクエストが多すぎます。しばらくしてからもう一度お試しください。",
        "가입 요청이 너무 많습니다. 잠시 후 다시 시도하세요.",
    ],
    "该邮箱已注册，请直接登录": [
        "This email is already registered. Sign in instead.",
        "此電子郵件已註冊，請直接登入",
        "このメールアドレスは登録済みです。そのままログインしてください",
        "이미 가입된 이메일입니다. 바로 로그인하세요",
    ],
    "验证邮件已发送，请在 10 分钟内填写验证码，也可点击 24 小时内有效的验证链接。": [
        "Verification email sent. Enter the code within 10 minutes, or use the link within 24 hours.",
        "驗證郵件已寄出，請在 10 分鐘內填寫驗證碼，也可點擊 24 小時內有效的驗證連結。",
        "確認メールを送信しました。10 分以内にコードを入力するか、24 時間有効なリンクを開いてください。",
        "인증 메일을 보냈습니다. 10분 안에 코드를 입력하거나 24시간 동안 유효한 링크를 여세요.",
    ],
    "注册服务暂时不可用，请稍后再试。": [
        "Registration is temporarily unavailable. Try again later.",
        "註冊服務暫時無法使用，請稍後再試。",
        "登録サービスは現在利用できません。しばらくしてからもう一度お試しください。",
        "가입 서비스를 일시적으로 사용할 수 없습니다. 잠시 후 다시 시도하세요.",
    ],
    "邮件服务暂时不可用，请稍后再试。": [
        "Email service is temporarily unavailable. Try again later.",
        "郵件服務暫時無法使用，請稍後再試。",
        "メールサービスは現在利用できません。しばらくしてからもう一度お試しください。",
        "메일 서비스를 일시적으로 사용할 수 없습니다. 잠시 후 다시 시도하세요.",
    ],
    "发送次数过多，请一小时后再试。": [
        "Too many emails sent. Try again in an hour.",
        "寄送次數過多，請一小時後再試。",
        "送信回数が多すぎます。1 時間後にもう一度お試しください。",
        "전송 횟수가 너무 많습니다. 1시간 후에 다시 시도하세요.",
    ],
    "如果该邮箱存在且尚未验证，我们已发送新邮件。验证码 10 分钟内有效，请使用最新邮件的验证码或链接。": [
        "If this email exists and is not yet verified, we've sent a new email. The code is valid for 10 minutes; use the code or link from the latest email.",
        "如果此電子郵件存在且尚未驗證，我們已寄出新郵件。驗證碼 10 分鐘內有效，請使用最新郵件中的驗證碼或連結。",
        "このメールアドレスが存在し未確認の場合は、新しいメールを送信しました。コードの有効期限は 10 分です。最新のメールのコードまたはリンクを使用してください。",
        "이 이메일이 존재하고 아직 인증되지 않았다면 새 메일을 보냈습니다. 코드는 10분 동안 유효하니 최신 메일의 코드나 링크를 사용하세요.",
    ],
    "邮件发送失败，请稍后再试。": [
        "The email could not be sent. Try again later.",
        "郵件寄送失敗，請稍後再試。",
        "メールを送信できませんでした。しばらくしてからもう一度お試しください。",
        "메일을 보내지 못했습니다. 잠시 후 다시 시도하세요.",
    ],
    // Password reset.
    "重置链接无效或已过期，请重新申请": [
        "The reset link is invalid or has expired. Request a new one.",
        "重設連結無效或已過期，請重新申請",
        "再設定リンクが無効か期限切れです。もう一度リクエストしてください",
        "재설정 링크가 올바르지 않거나 만료되었습니다. 다시 요청하세요",
    ],
    "链接检查过于频繁，请稍后再试": [
        "Too many link checks. Try again later.",
        "連結檢查過於頻繁，請稍後再試",
        "リンクの確認が多すぎます。しばらくしてからもう一度お試しください",
        "링크 확인이 너무 많습니다. 잠시 후 다시 시도하세요",
    ],
    "暂时无法检查链接，请稍后重试": [
        "The link can't be checked right now. Try again later.",
        "暫時無法檢查連結，請稍後重試",
        "現在リンクを確認できません。しばらくしてからもう一度お試しください",
        "지금은 링크를 확인할 수 없습니다. 잠시 후 다시 시도하세요",
    ],
    "重置尝试过于频繁，请一小时后再试": [
        "Too many reset attempts. Try again in an hour.",
        "重設嘗試過於頻繁，請一小時後再試",
        "再設定の試行回数が多すぎます。1 時間後にもう一度お試しください",
        "재설정 시도가 너무 많습니다. 1시간 후에 다시 시도하세요",
    ],
    "密码已重置，所有设备已退出登录。请使用新密码登录": [
        "Your password has been reset and all devices have been signed out. Sign in with your new password.",
        "密碼已重設，所有裝置均已登出。請使用新密碼登入",
        "パスワードを再設定し、すべてのデバイスからログアウトしました。新しいパスワードでログインしてください",
        "비밀번호가 재설정되어 모든 기기에서 로그아웃되었습니다. 새 비밀번호로 로그인하세요",
    ],
    "密码重置暂时不可用，请稍后重试": [
        "Password reset is temporarily unavailable. Try again later.",
        "密碼重設暫時無法使用，請稍後重試",
        "パスワードの再設定は現在利用できません。しばらくしてからもう一度お試しください",
        "비밀번호 재설정을 일시적으로 사용할 수 없습니다. 잠시 후 다시 시도하세요",
    ],
    // Email verification.
    "邮箱验证成功，现在可以登录了。": [
        "Email verified. You can sign in now.",
        "電子郵件驗證成功，現在可以登入了。",
        "メールアドレスを確認しました。ログインできます。",
        "이메일이 인증되었습니다. 이제 로그인할 수 있습니다.",
    ],
    "邮箱验证服务暂时不可用，请稍后再试。": [
        "Email verification is temporarily unavailable. Try again later.",
        "電子郵件驗證服務暫時無法使用，請稍後再試。",
        "メール確認サービスは現在利用できません。しばらくしてからもう一度お試しください。",
        "이메일 인증 서비스를 일시적으로 사용할 수 없습니다. 잠시 후 다시 시도하세요.",
    ],
    // Account settings.
    "头像文件无效，请重新上传": [
        "Invalid avatar file. Upload it again.",
        "頭像檔案無效，請重新上傳",
        "アバターのファイルが無効です。もう一度アップロードしてください",
        "프로필 이미지 파일이 올바르지 않습니다. 다시 업로드하세요",
    ],
    "密码修改尝试过于频繁，请一小时后再试": [
        "Too many password change attempts. Try again in an hour.",
        "密碼變更嘗試過於頻繁，請一小時後再試",
        "パスワード変更の試行回数が多すぎます。1 時間後にもう一度お試しください",
        "비밀번호 변경 시도가 너무 많습니다. 1시간 후에 다시 시도하세요",
    ],
    "请输入当前密码": [
        "Enter your current password.",
        "請輸入目前的密碼",
        "現在のパスワードを入力してください",
        "현재 비밀번호를 입력하세요",
    ],
    "新密码不能与当前密码相同": [
        "The new password must differ from the current one.",
        "新密碼不能與目前的密碼相同",
        "新しいパスワードは現在のパスワードと同じにできません",
        "새 비밀번호는 현재 비밀번호와 달라야 합니다",
    ],
    "当前密码不正确": [
        "The current password is incorrect.",
        "目前的密碼不正確",
        "現在のパスワードが正しくありません",
        "현재 비밀번호가 올바르지 않습니다",
    ],
    "账户状态已变化，请重新登录后再试": [
        "Your account has changed. Sign in again and retry.",
        "帳戶狀態已變更，請重新登入後再試",
        "アカウントの状態が変わりました。もう一度ログインしてからお試しください",
        "계정 상태가 변경되었습니다. 다시 로그인한 후 시도하세요",
    ],
    "密码已修改，所有设备已退出登录。请使用新密码登录": [
        "Your password has been changed and all devices have been signed out. Sign in with your new password.",
        "密碼已變更，所有裝置均已登出。請使用新密碼登入",
        "パスワードを変更し、すべてのデバイスからログアウトしました。新しいパスワードでログインしてください",
        "비밀번호가 변경되어 모든 기기에서 로그아웃되었습니다. 새 비밀번호로 로그인하세요",
    ],
    "无法识别的账户操作": [
        "Unrecognized account action.",
        "無法辨識的帳戶操作",
        "認識できないアカウント操作です",
        "알 수 없는 계정 작업입니다",
    ],
    "账户设置": [
        "Account settings",
        "帳戶設定",
        "アカウント設定",
        "계정 설정",
    ],
    "账户设置暂时无法保存，请稍后再试。": [
        "Account settings can't be saved right now. Try again later.",
        "帳戶設定暫時無法儲存，請稍後再試。",
        "アカウント設定を現在保存できません。しばらくしてからもう一度お試しください。",
        "지금은 계정 설정을 저장할 수 없습니다. 잠시 후 다시 시도하세요.",
    ],
    // The service's input rules.
    "昵称应为 2–24 个字符": [
        "Nickname must be 2–24 characters.",
        "暱稱應為 2–24 個字元",
        "ニックネームは 2〜24 文字にしてください",
        "닉네임은 2–24자여야 합니다",
    ],
    "密码至少需要 8 个字符": [
        "Password must be at least 8 characters.",
        "密碼至少需要 8 個字元",
        "パスワードは 8 文字以上必要です",
        "비밀번호는 8자 이상이어야 합니다",
    ],
    "密码不能超过 72 个 UTF-8 字节，请减少字符后重试": [
        "Password cannot exceed 72 UTF-8 bytes. Use fewer characters.",
        "密碼不能超過 72 個 UTF-8 位元組，請減少字元後重試",
        "パスワードは UTF-8 で 72 バイト以内にしてください。文字数を減らしてください",
        "비밀번호는 UTF-8 기준 72바이트를 넘을 수 없습니다. 글자 수를 줄이세요",
    ],
    "验证信息无效、已使用或已过期，请使用最新邮件或重新发送验证邮件。": [
        "This verification is invalid, used or expired. Use the latest email or send a new verification email.",
        "驗證資訊無效、已使用或已過期，請使用最新郵件或重新寄送驗證郵件。",
        "確認情報が無効、使用済み、または期限切れです。最新のメールを使うか、確認メールを再送信してください。",
        "인증 정보가 올바르지 않거나 이미 사용되었거나 만료되었습니다. 최신 메일을 사용하거나 인증 메일을 다시 보내세요.",
    ],
    "不支持的请求格式。": [
        "Unsupported request format.",
        "不支援的請求格式。",
        "サポートされていないリクエスト形式です。",
        "지원하지 않는 요청 형식입니다.",
    ],
    "验证次数过多，请 10 分钟后重试。": [
        "Too many verification attempts. Try again in 10 minutes.",
        "驗證次數過多，請 10 分鐘後重試。",
        "確認の試行回数が多すぎます。10 分後にもう一度お試しください。",
        "인증 시도가 너무 많습니다. 10분 후에 다시 시도하세요.",
    ],
    "该邮箱验证次数过多，请 10 分钟后重试。": [
        "Too many verification attempts for this email. Try again in 10 minutes.",
        "此電子郵件的驗證次數過多，請 10 分鐘後重試。",
        "このメールアドレスの確認回数が多すぎます。10 分後にもう一度お試しください。",
        "이 이메일의 인증 시도가 너무 많습니다. 10분 후에 다시 시도하세요.",
    ],
    "邮箱验证内容过大。": [
        "The verification request is too large.",
        "電子郵件驗證內容過大。",
        "メール確認の内容が大きすぎます。",
        "이메일 인증 요청이 너무 큽니다.",
    ],
    "请求格式不正确，请重新填写。": [
        "The request is malformed. Fill in the form again.",
        "請求格式不正確，請重新填寫。",
        "リクエストの形式が正しくありません。もう一度入力してください。",
        "요청 형식이 올바르지 않습니다. 다시 입력하세요.",
    ],
    "请求来源无效，请从本站重新操作": [
        "Invalid request origin. Try again from this site.",
        "請求來源無效，請從本站重新操作",
        "リクエスト元が無効です。このサイトからもう一度操作してください",
        "요청 출처가 올바르지 않습니다. 이 사이트에서 다시 시도하세요",
    ],
    "请求格式无效，请刷新页面后重试": [
        "Invalid request format. Refresh the page and try again.",
        "請求格式無效，請重新整理頁面後重試",
        "リクエストの形式が無効です。ページを再読み込みしてもう一度お試しください",
        "요청 형식이 올바르지 않습니다. 페이지를 새로 고친 후 다시 시도하세요",
    ],
    "请求内容过大，请精简后重试": [
        "The request is too large. Shorten it and try again.",
        "請求內容過大，請精簡後重試",
        "リクエストの内容が大きすぎます。短くしてもう一度お試しください",
        "요청 내용이 너무 큽니다. 줄인 후 다시 시도하세요",
    ],
    // Email sending limits.
    "请等待 60 秒后再发送邮件。": [
        "Wait 60 seconds before sending another email.",
        "請等待 60 秒後再寄送郵件。",
        "60 秒待ってからメールを送信してください。",
        "60초 후에 메일을 다시 보내세요.",
    ],
    "该网络发送邮件次数过多，请一小时后再试。": [
        "Too many emails from this network. Try again in an hour.",
        "此網路寄送郵件次數過多，請一小時後再試。",
        "このネットワークからのメール送信が多すぎます。1 時間後にもう一度お試しください。",
        "이 네트워크에서 보낸 메일이 너무 많습니다. 1시간 후에 다시 시도하세요.",
    ],
    "该邮箱今日发送次数已达上限，请明天再试。": [
        "This email has reached today's sending limit. Try again tomorrow.",
        "此電子郵件今日的寄送次數已達上限，請明天再試。",
        "このメールアドレスは本日の送信上限に達しました。明日もう一度お試しください。",
        "이 이메일은 오늘 전송 한도에 도달했습니다. 내일 다시 시도하세요.",
    ],
    // Request size limits.
    "注册内容过大，请精简后重试": [
        "The registration is too large. Shorten it and try again.",
        "註冊內容過大，請精簡後重試",
        "登録内容が大きすぎます。短くしてもう一度お試しください",
        "가입 내용이 너무 큽니다. 줄인 후 다시 시도하세요",
    ],
    "验证邮件内容过大，请精简后重试": [
        "The verification email request is too large. Shorten it and try again.",
        "驗證郵件內容過大，請精簡後重試",
        "確認メールの内容が大きすぎます。短くしてもう一度お試しください",
        "인증 메일 요청이 너무 큽니다. 줄인 후 다시 시도하세요",
    ],
    "账户设置内容过大，请精简后重试": [
        "The account settings are too large. Shorten them and try again.",
        "帳戶設定內容過大，請精簡後重試",
        "アカウント設定の内容が大きすぎます。短くしてもう一度お試しください",
        "계정 설정 내용이 너무 큽니다. 줄인 후 다시 시도하세요",
    ],
    // The API client's own fallback texts.
    "暂时无法连接或确认会话 请稍后重试": [
        "Unable to connect or verify your session. Try again later.",
        "暫時無法連線或確認工作階段，請稍後重試",
        "接続またはセッションの確認ができません。しばらくしてからもう一度お試しください。",
        "연결하거나 세션을 확인할 수 없습니다. 잠시 후 다시 시도하세요.",
    ],
    "暂时未能完成 请稍后重试": [
        "Could not complete this action. Try again later.",
        "暫時未能完成，請稍後重試",
        "この操作を完了できませんでした。しばらくしてからもう一度お試しください。",
        "작업을 완료하지 못했습니다. 잠시 후 다시 시도하세요.",
    ],
    "服务暂时不可用": [
        "Service temporarily unavailable.",
        "服務暫時無法使用",
        "サービスは一時的に利用できません。",
        "서비스를 일시적으로 사용할 수 없습니다.",
    ],
    "网络暂时不可用 请检查网络后重试": [
        "Network unavailable. Check your connection and try again.",
        "網路暫時無法使用，請檢查網路後重試",
        "ネットワークを利用できません。接続を確認してもう一度お試しください。",
        "네트워크를 사용할 수 없습니다. 연결을 확인한 후 다시 시도하세요.",
    ],
};
// clang-format on

registerMessages(apiErrorMessages);
